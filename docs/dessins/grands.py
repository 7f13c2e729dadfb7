import os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "classroom", "ui", "images")
INK = "#263238"
def svg(nom, w, h, corps):
    open(os.path.join(OUT, nom + ".svg"), "w").write(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{corps.strip()}\n</svg>\n')
S = f'stroke="{INK}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"'

# ---- faces, 100 x 100
bon = f'''
<defs><radialGradient id="g" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#fff59d"/><stop offset="1" stop-color="#fbc02d"/></radialGradient></defs>
<circle cx="50" cy="50" r="45" fill="url(#g)" {S}/>
<ellipse cx="35" cy="38" rx="6" ry="9" fill="{INK}"/><ellipse cx="65" cy="38" rx="6" ry="9" fill="{INK}"/>
<circle cx="37" cy="34" r="2.3" fill="#ffffff"/><circle cx="67" cy="34" r="2.3" fill="#ffffff"/>
<ellipse cx="24" cy="58" rx="7" ry="4.5" fill="#ff8a80" opacity="0.6"/><ellipse cx="76" cy="58" rx="7" ry="4.5" fill="#ff8a80" opacity="0.6"/>
<path d="M27 58 C33 80 67 80 73 58 C60 63 40 63 27 58 Z" fill="#c62828" {S}/>
<path d="M38 70 C44 66 56 66 62 70 C56 75 44 75 38 70 Z" fill="#f48fb1"/>
'''
svg("bon", 100, 100, bon)
pasbon = f'''
<defs><radialGradient id="g" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#ffe0b2"/><stop offset="1" stop-color="#ffb74d"/></radialGradient></defs>
<circle cx="50" cy="50" r="45" fill="url(#g)" {S}/>
<path d="M25 31 L40 25 M75 31 L60 25" stroke="{INK}" stroke-width="3.5" stroke-linecap="round"/>
<ellipse cx="35" cy="42" rx="5.5" ry="7.5" fill="{INK}"/><ellipse cx="65" cy="42" rx="5.5" ry="7.5" fill="{INK}"/>
<circle cx="37" cy="39" r="2" fill="#ffffff"/><circle cx="67" cy="39" r="2" fill="#ffffff"/>
<path d="M32 74 C38 62 62 62 68 74" fill="none" stroke="{INK}" stroke-width="4.5" stroke-linecap="round"/>
'''
svg("pasbon", 100, 100, pasbon)

# ---- keyboard chart, 380 x 348: one row per case, a green label and keycaps
def touche(x, y, w, grand, petit_haut="", petit_bas_d="", h=34, fond="#ffffff"):
    t = f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="5" fill="{fond}" stroke="{INK}" stroke-width="2"/>'
    t += f'<rect x="{x+3}" y="{y+h-6}" width="{w-6}" height="3" rx="1.5" fill="#cfd8dc"/>'
    if petit_haut:
        t += f'<text x="{x+5}" y="{y+13}" font-family="DejaVu Sans" font-size="11" fill="#455a64">{petit_haut}</text>'
    if petit_bas_d:
        t += f'<text x="{x+w-5}" y="{y+h-9}" text-anchor="end" font-family="DejaVu Sans" font-size="11" fill="#1565c0">{petit_bas_d}</text>'
    t += f'<text x="{x+w/2 + (4 if petit_haut else 0)}" y="{y+h-10}" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="{15 if len(grand)>2 else 19}" fill="{INK}">{grand}</text>'
    return t
def plus(x, y):
    return f'<text x="{x}" y="{y+24}" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="20" fill="{INK}">+</text>'
def puis(x, y):
    return (f'<text x="{x}" y="{y+15}" text-anchor="middle" font-family="DejaVu Sans" font-style="italic" font-size="11" fill="#6d4c41">Lâcher</text>'
            f'<text x="{x}" y="{y+29}" text-anchor="middle" font-family="DejaVu Sans" font-style="italic" font-size="11" fill="#6d4c41">puis</text>')
MAJ = "⇧ Maj"
lignes = []
y0 = 6
hl = 57
def etiquette(i, texte):
    y = y0 + i*hl
    return (f'<rect x="4" y="{y}" width="372" height="{hl-4}" rx="8" fill="#ffffff" opacity="0.55"/>'
            f'<text x="12" y="{y+15}" font-family="DejaVu Sans" font-weight="bold" font-size="13" fill="#2e7d32">{texte}</text>')
c = '<rect x="0" y="0" width="380" height="348" fill="#eef6ff"/>'
ky = lambda i: y0 + i*hl + 19
# 1. simple keys
c += etiquette(0, "Touches simples")
for k, (g, p) in enumerate([("é", "2"), ("è", "7"), ("ç", "9"), ("à", "0"), ("ù", "%")]):
    c += touche(14 + k*46, ky(0), 40, g, p)
# 2. number
c += etiquette(1, "Le nombre : 2")
c += touche(14, ky(1), 76, MAJ, fond="#fff9c4") + plus(104, ky(1)) + touche(118, ky(1), 40, "é", "2")
# 3. capital
c += etiquette(2, "La majuscule : A")
c += touche(14, ky(2), 76, MAJ, fond="#fff9c4") + plus(104, ky(2)) + touche(118, ky(2), 40, "A")
# 4. circumflex
c += etiquette(3, "L'accent circonflexe : ê")
c += touche(14, ky(3), 40, "^", "¨") + puis(86, ky(3)) + touche(118, ky(3), 40, "E")
# 5. diaeresis
c += etiquette(4, "Le tréma : ë")
c += touche(14, ky(4), 76, MAJ, fond="#fff9c4") + plus(104, ky(4)) + touche(118, ky(4), 40, "^", "¨") + puis(190, ky(4)) + touche(222, ky(4), 40, "E")
# 6. at sign
c += etiquette(5, "L'arobase : @")
c += touche(14, ky(5), 76, "Alt Gr", fond="#fff9c4") + plus(104, ky(5)) + touche(118, ky(5), 40, "à", "0", "@")
# little reminders on the right
c += f'<text x="368" y="{ky(1)+22}" text-anchor="end" font-family="DejaVu Sans" font-size="26" font-weight="bold" fill="#1565c0">2</text>'
c += f'<text x="368" y="{ky(2)+22}" text-anchor="end" font-family="DejaVu Sans" font-size="26" font-weight="bold" fill="#1565c0">A</text>'
c += f'<text x="368" y="{ky(3)+22}" text-anchor="end" font-family="DejaVu Sans" font-size="26" font-weight="bold" fill="#1565c0">ê</text>'
c += f'<text x="368" y="{ky(4)+22}" text-anchor="end" font-family="DejaVu Sans" font-size="26" font-weight="bold" fill="#1565c0">ë</text>'
c += f'<text x="368" y="{ky(5)+22}" text-anchor="end" font-family="DejaVu Sans" font-size="26" font-weight="bold" fill="#1565c0">@</text>'
svg("clavier", 380, 348, c)

# ---- background of the exercise window, 631 x 431
def panneau(x, y, w, h):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="8" fill="#ffffff" opacity="0.5" stroke="#5b8fc7" stroke-width="1.5"/>'
def case(x, y, w, h):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="5" fill="#ffffff" stroke="#3b6ea5" stroke-width="1.5"/>'
def legende(x, y, t, taille=10):
    return f'<text x="{x}" y="{y}" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="{taille}" fill="#1d3557">{t}</text>'
import math
def etoile(cx, cy, r):
    pts = []
    for i in range(10):
        a = -math.pi/2 + i*math.pi/5
        rr = r if i % 2 == 0 else r*0.45
        pts.append(f"{cx+rr*math.cos(a):.1f},{cy+rr*math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="#ffd54f" stroke="{INK}" stroke-width="1.5" stroke-linejoin="round"/>'
f = '''<defs>
<linearGradient id="ciel" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#bcdcf7"/><stop offset="1" stop-color="#9cc4ec"/></linearGradient>
<linearGradient id="colonne" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#8fb9e6"/><stop offset="1" stop-color="#a6caf0"/></linearGradient>
</defs>
<rect x="0" y="0" width="631" height="431" fill="url(#ciel)"/>
<rect x="0" y="97" width="124" height="334" fill="url(#colonne)"/>
<path d="M124 97 V431" stroke="#7aa5d6" stroke-width="2"/>
'''
# points at stake (8,104 105x57), lBonus at (64,124 42x20)
f += panneau(8, 104, 105, 57) + etoile(33, 134, 17) + legende(60, 117, "En jeu") + case(62, 122, 46, 24)
# score (10,166 55x89) and maximum (64,164 49x89); values at y 221
f += panneau(8, 166, 105, 89)
f += (f'<path d="M24 180 H46 V188 C46 198 40 204 35 204 C30 204 24 198 24 188 Z" fill="#ffca28" stroke="{INK}" stroke-width="1.5"/>'
      f'<path d="M24 184 C16 184 16 195 27 197 M46 184 C54 184 54 195 43 197" fill="none" stroke="{INK}" stroke-width="1.5"/>'
      f'<rect x="31" y="204" width="8" height="5" fill="#ffca28" stroke="{INK}" stroke-width="1.2"/><rect x="26" y="209" width="18" height="4" fill="#8d6e63" stroke="{INK}" stroke-width="1.2"/>')
f += legende(85, 196, "/", 22)
f += case(20, 219, 43, 24) + case(63, 219, 45, 24) + legende(41, 252, "Score", 9) + legende(85, 252, "Maxi", 9)
# items right at the first attempt (9,262 52x92) and items of the run (63,262 52x92); values at y 321
f += panneau(8, 262, 105, 92)
f += (f'<circle cx="36" cy="290" r="16" fill="#43a047" stroke="{INK}" stroke-width="1.5"/>'
      f'<path d="M28 290 L34 296 L45 283" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>')
f += (f'<rect x="74" y="280" width="20" height="24" rx="2" fill="#ffffff" stroke="{INK}" stroke-width="1.5"/>'
      f'<rect x="79" y="276" width="20" height="24" rx="2" fill="#ffffff" stroke="{INK}" stroke-width="1.5"/>'
      f'<path d="M83 284 H95 M83 290 H95 M83 296 H91" stroke="#90a4ae" stroke-width="1.5"/>')
f += case(20, 319, 43, 24) + case(63, 319, 45, 24) + legende(41, 352, "Réussis", 9) + legende(85, 352, "Items", 9)
# time (9,375 105x48), lTemps at (20,394 87x20)
f += panneau(8, 372, 105, 52)
f += (f'<circle cx="22" cy="383" r="8" fill="#ffffff" stroke="{INK}" stroke-width="1.5"/>'
      f'<path d="M22 378 V383 H26" fill="none" stroke="{INK}" stroke-width="1.5" stroke-linecap="round"/>')
f += legende(62, 387, "Temps", 11) + case(17, 393, 93, 23)
svg("fond_ecran", 631, 431, f)

# ---- background of the start window, 297 x 426, white with soft pastels
a = '''<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#eaf4ff"/></linearGradient></defs>
<rect x="0" y="0" width="297" height="426" fill="url(#g)"/>
<path d="M237 0 A60 60 0 0 0 297 60 V0 Z" fill="#fff3c4" opacity="0.8"/>
<path d="M0 362 A64 64 0 0 1 64 426 H0 Z" fill="#d9f2d9" opacity="0.8"/>
<path d="M297 386 A40 40 0 0 0 257 426 H297 Z" fill="#ffe0e6" opacity="0.8"/>
<text x="246" y="100" font-family="DejaVu Serif" font-style="italic" font-size="34" fill="#1e6fd9" opacity="0.10">a</text>
<text x="200" y="30" font-family="DejaVu Serif" font-style="italic" font-size="26" fill="#e53935" opacity="0.12">é</text>
<text x="140" y="104" font-family="DejaVu Serif" font-style="italic" font-size="28" fill="#2e7d32" opacity="0.10">b</text>
'''
svg("fond_accueil", 297, 426, a)

# ---- the maker's logo, 161 x 97
logo = f'''
<rect x="3" y="3" width="155" height="91" rx="14" fill="#ffffff" stroke="#1e6fd9" stroke-width="3"/>
<path d="M36 18 C58 8 74 14 70 30 C66 46 46 58 30 70 C34 54 38 40 44 28 C40 36 36 46 32 56 C30 40 30 28 36 18 Z" fill="#ffca28" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>
<path d="M62 22 C52 36 40 52 28 76" fill="none" stroke="{INK}" stroke-width="2" stroke-linecap="round"/>
<path d="M16 72 H44 L40 84 H20 Z" fill="#1e6fd9" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>
<text x="108" y="52" text-anchor="middle" font-family="Comic Neue" font-weight="bold" font-size="21" fill="#1e6fd9">Vendelia</text>
<text x="106" y="70" text-anchor="middle" font-family="DejaVu Sans" font-size="9" fill="#455a64">logiciels éducatifs</text>
'''
svg("logo", 161, 97, logo)
