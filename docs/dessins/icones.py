import os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "classroom", "ui", "images")
INK = "#263238"
def svg(nom, w, h, corps, vb=None):
    vb = vb or f"0 0 {w} {h}"
    s = f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{vb}">\n{corps.strip()}\n</svg>\n'
    open(os.path.join(OUT, nom + ".svg"), "w").write(s)

S = f'stroke="{INK}" stroke-width="2.5" stroke-linejoin="round" stroke-linecap="round"'
S3 = f'stroke="{INK}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"'

# ---- small icons, 48 x 48 drawing, shown at 25 px and more
livre = f'''
<path d="M24 12 C18 8 10 8 4 10 V38 C10 36 18 36 24 40 Z" fill="#ffffff" {S}/>
<path d="M24 12 C30 8 38 8 44 10 V38 C38 36 30 36 24 40 Z" fill="#ffffff" {S}/>
<path d="M4 38 C10 36 18 36 24 40 C30 36 38 36 44 38 V42 C38 40 30 40 24 44 C18 40 10 40 4 42 Z" fill="#1e6fd9" {S}/>
<path d="M9 17 C13 16 17 16 20 18 M9 23 C13 22 17 22 20 24 M9 29 C13 28 17 28 20 30 M28 18 C31 16 35 16 39 17 M28 24 C31 22 35 22 39 23 M28 30 C31 28 35 28 39 29" fill="none" stroke="#7aa7d9" stroke-width="2" stroke-linecap="round"/>
'''
svg("livre", 48, 48, livre)

crayon = f'''
<g transform="rotate(45 24 24)">
<rect x="17" y="2" width="14" height="8" rx="2" fill="#f48fb1" {S}/>
<rect x="17" y="10" width="14" height="4" fill="#b0bec5" {S}/>
<rect x="17" y="14" width="14" height="20" fill="#ffca28" {S}/>
<path d="M20.5 14 V34 M27.5 14 V34" stroke="#f0a500" stroke-width="2"/>
<path d="M17 34 L24 46 L31 34 Z" fill="#f5d6a8" {S}/>
<path d="M21.5 41.5 L24 46 L26.5 41.5 Z" fill="{INK}"/>
</g>
'''
svg("crayon", 48, 48, crayon)

casque = f'''
<path d="M9 28 V24 C9 14 16 7 24 7 C32 7 39 14 39 24 V28" fill="none" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>
<path d="M9 28 V24 C9 14 16 7 24 7 C32 7 39 14 39 24 V28" fill="none" stroke="#e53935" stroke-width="3" stroke-linecap="round"/>
<rect x="4" y="25" width="11" height="17" rx="4" fill="#e53935" {S}/>
<rect x="33" y="25" width="11" height="17" rx="4" fill="#e53935" {S}/>
<rect x="12" y="27" width="5" height="13" rx="2" fill="#455a64" {S}/>
<rect x="31" y="27" width="5" height="13" rx="2" fill="#455a64" {S}/>
'''
svg("casque", 48, 48, casque)

aide = f'''
<circle cx="24" cy="24" r="20" fill="#1e88e5" {S}/>
<path d="M17 18 C17 13 21 10.5 24.5 10.5 C29 10.5 32 13.5 32 17.5 C32 22 27 23 25 26 V29" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>
<circle cx="25" cy="36" r="3.2" fill="#ffffff"/>
'''
svg("aide", 48, 48, aide)

remonter = f'''
<path d="M3 13 V40 C3 41.5 4 42 5 42 H43 C44 42 45 41.5 45 40 V16 C45 15 44 14 43 14 H22 L18 9 H5 C4 9 3 10 3 11 Z" fill="#ffc83d" {S}/>
<path d="M3 19 H45" stroke="{INK}" stroke-width="2"/>
<path d="M24 38 V26 M16 30 L24 21 L32 30" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M24 38 V26 M16 30 L24 21 L32 30" fill="none" stroke="#2e7d32" stroke-width="4.5" stroke-linecap="round" stroke-linejoin="round"/>
'''
svg("remonter", 48, 48, remonter)

def tete(cx, cy, r, cheveux, peau="#ffd9b3"):
    return f'''<circle cx="{cx}" cy="{cy}" r="{r}" fill="{peau}" {S}/>
<path d="M{cx-r} {cy} C{cx-r} {cy-r*1.3} {cx+r} {cy-r*1.3} {cx+r} {cy} C{cx+r*0.5} {cy-r*0.55} {cx-r*0.4} {cy-r*0.4} {cx-r} {cy} Z" fill="{cheveux}" {S}/>'''

enseignant = f'''
<path d="M8 46 C8 34 15 30 24 30 C33 30 40 34 40 46 Z" fill="#3f51b5" {S}/>
<circle cx="24" cy="20" r="11" fill="#ffd9b3" {S}/>
<path d="M12 12 L24 5 L36 12 L24 17 Z" fill="#212121" {S}/>
<path d="M35 12 V19" stroke="#fbc02d" stroke-width="2.5" stroke-linecap="round"/>
<circle cx="19.5" cy="21" r="3.2" fill="#ffffff" stroke="{INK}" stroke-width="1.8"/>
<circle cx="28.5" cy="21" r="3.2" fill="#ffffff" stroke="{INK}" stroke-width="1.8"/>
<path d="M22.7 21 H25.3" stroke="{INK}" stroke-width="1.8"/>
<path d="M20.5 26.5 C22.5 28 25.5 28 27.5 26.5" fill="none" stroke="{INK}" stroke-width="1.8" stroke-linecap="round"/>
'''
svg("enseignant", 48, 48, enseignant)

nouvel_eleve = f'''
<path d="M3 46 C3 35 9 31 18 31 C27 31 33 35 33 46 Z" fill="#ff7043" {S}/>
{tete(18, 20, 11, "#8d5524")}
<circle cx="14.5" cy="21" r="1.6" fill="{INK}"/><circle cx="21.5" cy="21" r="1.6" fill="{INK}"/>
<path d="M14.5 25.5 C16.5 27.5 19.5 27.5 21.5 25.5" fill="none" stroke="{INK}" stroke-width="1.8" stroke-linecap="round"/>
<circle cx="36" cy="34" r="10" fill="#43a047" {S}/>
<path d="M36 28.5 V39.5 M30.5 34 H41.5" stroke="#ffffff" stroke-width="3.5" stroke-linecap="round"/>
'''
svg("nouvel_eleve", 48, 48, nouvel_eleve)

bilan = f'''
<rect x="7" y="6" width="34" height="40" rx="3" fill="#a1887f" {S}/>
<rect x="11" y="11" width="26" height="31" fill="#ffffff" {S}/>
<rect x="17" y="3" width="14" height="7" rx="2" fill="#b0bec5" {S}/>
<rect x="14" y="30" width="5" height="9" fill="#e53935" stroke="{INK}" stroke-width="1.5"/>
<rect x="21.5" y="24" width="5" height="15" fill="#fbc02d" stroke="{INK}" stroke-width="1.5"/>
<rect x="29" y="17" width="5" height="22" fill="#43a047" stroke="{INK}" stroke-width="1.5"/>
'''
svg("bilan", 48, 48, bilan)

def etoile(cx, cy, r, fill):
    import math
    pts = []
    for i in range(10):
        a = -math.pi/2 + i*math.pi/5
        rr = r if i % 2 == 0 else r*0.45
        pts.append(f"{cx+rr*math.cos(a):.1f},{cy+rr*math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="{fill}" {S}/>'

exo_perso = f'''
<rect x="9" y="4" width="30" height="40" rx="3" fill="#8e24aa" {S}/>
<rect x="14" y="4" width="25" height="40" fill="#ab47bc" {S}/>
<path d="M9 11 H6 M9 19 H6 M9 27 H6 M9 35 H6" stroke="{INK}" stroke-width="2.5" stroke-linecap="round"/>
{etoile(26.5, 23, 10, "#ffd54f")}
'''
svg("exo_perso", 48, 48, exo_perso)

imprimer = f'''
<rect x="13" y="4" width="22" height="14" fill="#ffffff" {S}/>
<rect x="4" y="16" width="40" height="20" rx="4" fill="#78909c" {S}/>
<circle cx="37" cy="22" r="2" fill="#76ff03"/>
<rect x="12" y="29" width="24" height="16" fill="#ffffff" {S}/>
<path d="M16 34 H32 M16 39 H28" stroke="#546e7a" stroke-width="2" stroke-linecap="round"/>
'''
svg("imprimer", 48, 48, imprimer)

rafraichir = f'''
<path d="M38 16 A16 16 0 0 0 9 20" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>
<path d="M38 16 A16 16 0 0 0 9 20" fill="none" stroke="#43a047" stroke-width="4.5" stroke-linecap="round"/>
<path d="M10 32 A16 16 0 0 0 39 28" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>
<path d="M10 32 A16 16 0 0 0 39 28" fill="none" stroke="#43a047" stroke-width="4.5" stroke-linecap="round"/>
<path d="M42 6 L42 20 L28 18 Z" fill="#43a047" {S}/>
<path d="M6 42 L6 28 L20 30 Z" fill="#43a047" {S}/>
'''
svg("rafraichir", 48, 48, rafraichir)

def roue():
    import math
    pts = []
    n = 8
    for i in range(n*4):
        a = 2*math.pi*i/(n*4) - math.pi/2
        r = 21 if (i % 4) in (1, 2) else 15.5
        pts.append(f"{24+r*math.cos(a):.1f},{24+r*math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="#90a4ae" {S}/><circle cx="24" cy="24" r="6.5" fill="#eceff1" {S}/>'
svg("parametres", 48, 48, roue())

mise_a_jour = f'''
<path d="M5 30 V42 H43 V30" fill="none" stroke="{INK}" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M5 30 V42 H43 V30" fill="none" stroke="#1e88e5" stroke-width="3.5" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M18 4 H30 V20 H38 L24 35 L10 20 H18 Z" fill="#43a047" {S}/>
'''
svg("mise_a_jour", 48, 48, mise_a_jour)

supprimer = f'''
<rect x="19" y="3" width="10" height="5" rx="1.5" fill="#b0bec5" {S}/>
<rect x="6" y="8" width="36" height="6" rx="2" fill="#ef5350" {S}/>
<path d="M10 14 H38 L35.5 45 H12.5 Z" fill="#e53935" {S}/>
<path d="M18 20 V39 M24 20 V39 M30 20 V39" stroke="#ffcdd2" stroke-width="2.5" stroke-linecap="round"/>
'''
svg("supprimer", 48, 48, supprimer)

modifier = f'''
<path d="M6 4 H28 L36 12 V44 H6 Z" fill="#ffffff" {S}/>
<path d="M28 4 V12 H36" fill="#e0e0e0" {S}/>
<path d="M11 17 H28 M11 23 H26 M11 29 H20" stroke="#90a4ae" stroke-width="2.2" stroke-linecap="round"/>
<g transform="rotate(45 33 31)">
<rect x="29" y="12" width="8" height="22" fill="#ffca28" {S}/>
<rect x="29" y="9" width="8" height="4" fill="#f48fb1" {S}/>
<path d="M29 34 L33 42 L37 34 Z" fill="#f5d6a8" {S}/>
</g>
'''
svg("modifier", 48, 48, modifier)

banque = f'''
<circle cx="24" cy="24" r="20" fill="#29b6f6" {S}/>
<path d="M13 12 C17 13 19 16 17 19 C15 22 11 21 10 25 C9 28 12 31 11 35 M30 7 C27 10 29 13 32 13 C35 13 37 16 35 19 C33 22 36 25 40 24 M26 44 C26 39 29 37 31 34 C33 31 37 32 38 35" fill="#7cb342" stroke="#558b2f" stroke-width="2"/>
<ellipse cx="24" cy="24" rx="9" ry="20" fill="none" stroke="{INK}" stroke-width="2"/>
<path d="M4 24 H44 M7 14 H41 M7 34 H41" stroke="{INK}" stroke-width="2"/>
<circle cx="24" cy="24" r="20" fill="none" {S}/>
'''
svg("banque", 48, 48, banque)

quitter = f'''
<rect x="6" y="4" width="24" height="40" rx="1" fill="#8d6e63" {S}/>
<path d="M6 4 L20 9 V44 L6 44 Z" fill="#6d4c41" {S}/>
<circle cx="16.5" cy="27" r="1.8" fill="#ffd54f"/>
<path d="M24 24 H40 M34 17 L41 24 L34 31" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M24 24 H40 M34 17 L41 24 L34 31" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>
'''
svg("quitter", 48, 48, quitter)

micro = f'''
<rect x="16" y="3" width="16" height="26" rx="8" fill="#78909c" {S}/>
<path d="M16 12 H22 M16 18 H22 M26 12 H32 M26 18 H32" stroke="#cfd8dc" stroke-width="2"/>
<path d="M10 21 C10 30 16 35 24 35 C32 35 38 30 38 21" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>
<path d="M24 35 V43 M16 44 H32" stroke="{INK}" stroke-width="3.5" stroke-linecap="round"/>
<circle cx="40" cy="8" r="5" fill="#e53935" {S}/>
'''
svg("micro", 48, 48, micro)

police = f'''
<text x="4" y="38" font-family="DejaVu Serif" font-weight="bold" font-size="38" fill="#1e6fd9" stroke="{INK}" stroke-width="1">A</text>
<text x="28" y="40" font-family="DejaVu Serif" font-style="italic" font-size="24" fill="#e53935" stroke="{INK}" stroke-width="0.8">a</text>
<path d="M4 44 H44" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>
'''
svg("police", 48, 48, police)

sauver = f'''
<path d="M6 25 L18 37 L42 11" fill="none" stroke="{INK}" stroke-width="11" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M6 25 L18 37 L42 11" fill="none" stroke="#43a047" stroke-width="6.5" stroke-linecap="round" stroke-linejoin="round"/>
'''
svg("sauver", 48, 48, sauver)

annuler = f'''
<path d="M11 11 L37 37 M37 11 L11 37" fill="none" stroke="{INK}" stroke-width="11" stroke-linecap="round"/>
<path d="M11 11 L37 37 M37 11 L11 37" fill="none" stroke="#e53935" stroke-width="6.5" stroke-linecap="round"/>
'''
svg("annuler", 48, 48, annuler)

reprendre = f'''
<circle cx="24" cy="24" r="20" fill="#43a047" {S}/>
<path d="M18 13 L36 24 L18 35 Z" fill="#ffffff" stroke="#ffffff" stroke-width="3" stroke-linejoin="round"/>
'''
svg("reprendre", 48, 48, reprendre)

autre_exercice = f'''
<path d="M3 11 V40 C3 41.5 4 42 5 42 H37 C38 42 39 41.5 39 40 V14 C39 13 38 12 37 12 H19 L15 7 H5 C4 7 3 8 3 9 Z" fill="#ffc83d" {S}/>
<rect x="12" y="17" width="21" height="24" fill="#ffffff" {S}/>
<path d="M16 23 H29 M16 28 H29 M16 33 H25" stroke="#90a4ae" stroke-width="2" stroke-linecap="round"/>
<circle cx="37" cy="34" r="9.5" fill="#1e88e5" {S}/>
<path d="M33 34 H41 M38 30.5 L41.5 34 L38 37.5" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>
'''
svg("autre_exercice", 48, 48, autre_exercice)

# ---- larger buttons
stop = f'''
<polygon points="12.5,2 27.5,2 38,12.5 38,28.5 27.5,39 12.5,39 2,28.5 2,12.5" fill="#d32f2f" stroke="{INK}" stroke-width="2"/>
<polygon points="13.6,4.8 26.4,4.8 35.2,13.6 35.2,27.4 26.4,36.2 13.6,36.2 4.8,27.4 4.8,13.6" fill="none" stroke="#ffffff" stroke-width="2"/>
<text x="20" y="24.5" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="9.5" fill="#ffffff">STOP</text>
'''
svg("stop", 40, 41, stop)

commencer = f'''
<rect x="2" y="2" width="55" height="32" rx="16" fill="#43a047" stroke="{INK}" stroke-width="2"/>
<rect x="5" y="4.5" width="49" height="12" rx="6" fill="#ffffff" opacity="0.25"/>
<path d="M14 18 H38 M30 9.5 L40 18 L30 26.5" fill="none" stroke="#ffffff" stroke-width="5.5" stroke-linecap="round" stroke-linejoin="round"/>
'''
svg("commencer", 59, 36, commencer)

clavier_bouton = f'''
<rect x="2" y="5" width="69" height="38" rx="5" fill="#b0bec5" stroke="{INK}" stroke-width="2"/>
''' + "".join(f'<rect x="{6+i*16}" y="9" width="13.5" height="14" rx="2" fill="#fff59d" stroke="{INK}" stroke-width="1.3"/><text x="{12.75+i*16}" y="20.5" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="11.5" fill="{INK}">{c}</text>\n' for i, c in enumerate("éèçà")) + "".join(f'<rect x="{6+i*12.6:.1f}" y="26" width="10.5" height="6.5" rx="1.5" fill="#ffffff" stroke="{INK}" stroke-width="1"/>\n' for i in range(5)) + f'''
<rect x="16" y="34.5" width="41" height="5.5" rx="1.5" fill="#ffffff" stroke="{INK}" stroke-width="1"/>
'''
svg("clavier_bouton", 73, 47, clavier_bouton)

groupes = f'''
<g transform="scale(0.5)">
<path d="M4 10 V44 C4 45.5 5 46 6 46 H116 C117 46 118 45.5 118 44 V14 C118 13 117 12 116 12 H44 L39 6 H6 C5 6 4 7 4 8 Z" fill="#ffc83d" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
<path d="M22 44 C22 34 27 31 34 31 C41 31 46 34 46 44 Z" fill="#ff7043" stroke="{INK}" stroke-width="2.5"/>
<circle cx="34" cy="23" r="8" fill="#ffd9b3" stroke="{INK}" stroke-width="2.5"/>
<path d="M49 44 C49 34 54 31 61 31 C68 31 73 34 73 44 Z" fill="#42a5f5" stroke="{INK}" stroke-width="2.5"/>
<circle cx="61" cy="23" r="8" fill="#ffd9b3" stroke="{INK}" stroke-width="2.5"/>
<path d="M76 44 C76 34 81 31 88 31 C95 31 100 34 100 44 Z" fill="#66bb6a" stroke="{INK}" stroke-width="2.5"/>
<circle cx="88" cy="23" r="8" fill="#ffd9b3" stroke="{INK}" stroke-width="2.5"/>
</g>
'''
svg("groupes", 61, 25, groupes)

def bouton_large(nom, icone_svg, texte, taille=22):
    # icone_svg is the body of a 48x48 picture
    corps = f'''
<defs><linearGradient id="face" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#dcebfa"/></linearGradient></defs>
<rect x="1.5" y="1.5" width="182" height="44" rx="10" fill="url(#face)" stroke="#3b6ea5" stroke-width="2"/>
<g transform="translate(6 3.5) scale(0.83)">{icone_svg}</g>
<text x="114" y="31" text-anchor="middle" font-family="Comic Neue" font-weight="bold" font-size="{taille}" fill="#1d3557">{texte}</text>
'''
    svg(nom, 185, 47, corps)

bouton_large("bouton_jai_lu", livre, "J'ai lu.")
bouton_large("bouton_jai_ecrit", crayon, "J'ai écrit.")
bouton_large("bouton_jecoute", casque, "J'écoute.")
bouton_large("bouton_aide", aide, "Besoin d'aide ?", 18)
