import os, math
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "classroom", "ui", "images")
INK = "#3e2723"
PEAU = "#ffd9b3"
CHEVEUX = "#8d5524"
TSHIRT = "#ff7043"
W, H = 202, 174
def svg(nom, corps):
    open(os.path.join(OUT, nom + ".svg"), "w").write(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n{corps.strip()}\n</svg>\n')

S = f'stroke="{INK}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"'
CX, CY, R = 101, 70, 44

def corps_enfant(epaules=0):
    e = epaules
    return f'<path d="M48 176 C50 150 58 {130-e} 78 {122-e} C90 {118-e} 112 {118-e} 124 {122-e} C144 {130-e} 152 150 154 176 Z" fill="{TSHIRT}" {S}/>' \
           f'<path d="M86 {120-e} C94 {128-e} 108 {128-e} 116 {120-e}" fill="none" stroke="{INK}" stroke-width="2.5"/>'

def tete(cx=CX, cy=CY, r=R, epi=True, herisse=False):
    t = f'<circle cx="{cx-r+2}" cy="{cy+6}" r="9" fill="{PEAU}" {S}/><circle cx="{cx+r-2}" cy="{cy+6}" r="9" fill="{PEAU}" {S}/>'
    t += f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{PEAU}" {S}/>'
    t += (f'<path d="M{cx-r-1} {cy+2} C{cx-r-3} {cy-1.34*r-4:.1f} {cx+r+3} {cy-1.34*r-4:.1f} {cx+r+1} {cy+2} '
          f'C{cx+r-8} {cy-16} {cx+10} {cy-24} {cx-8} {cy-20} C{cx-22} {cy-18} {cx-32} {cy-12} {cx-r-1} {cy+2} Z" fill="{CHEVEUX}" {S}/>')
    if herisse:
        t += ''.join(f'<path d="M{cx+dx-6} {cy-r+6} L{cx+dx+ddx} {cy-r-14} L{cx+dx+6} {cy-r+6}" fill="{CHEVEUX}" {S}/>'
                     for dx, ddx in ((-22, -8), (-6, -2), (10, 3), (25, 10)))
    elif epi:
        t += f'<path d="M{cx+2} {cy-r+2} C{cx-2} {cy-r-14} {cx+14} {cy-r-16} {cx+16} {cy-r-8}" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>'
    return t

def joues():
    return (f'<ellipse cx="{CX-27}" cy="{CY+18}" rx="8" ry="5" fill="#ff8a80" opacity="0.55"/>'
            f'<ellipse cx="{CX+27}" cy="{CY+18}" rx="8" ry="5" fill="#ff8a80" opacity="0.55"/>')

def oeil(x, y, sorte="ouvert", dx=0, dy=0):
    if sorte == "ouvert":
        return f'<ellipse cx="{x}" cy="{y}" rx="6" ry="8" fill="{INK}"/><circle cx="{x+dx+2}" cy="{y+dy-3}" r="2.3" fill="#ffffff"/>'
    if sorte == "rieur":   # closed, happy ^
        return f'<path d="M{x-8} {y+3} C{x-4} {y-7} {x+4} {y-7} {x+8} {y+3}" fill="none" stroke="{INK}" stroke-width="3.5" stroke-linecap="round"/>'
    if sorte == "plisse":  # squeezed, crying
        return f'<path d="M{x-8} {y-4} L{x+6} {y+1} L{x-8} {y+5}" fill="none" stroke="{INK}" stroke-width="3.5" stroke-linecap="round" stroke-linejoin="round"/>'
    if sorte == "plisse_d":
        return f'<path d="M{x+8} {y-4} L{x-6} {y+1} L{x+8} {y+5}" fill="none" stroke="{INK}" stroke-width="3.5" stroke-linecap="round" stroke-linejoin="round"/>'
    if sorte == "ferme":   # asleep / sad, closed downwards
        return f'<path d="M{x-7} {y} C{x-3} {y+6} {x+3} {y+6} {x+7} {y}" fill="none" stroke="{INK}" stroke-width="3.5" stroke-linecap="round"/>'
    if sorte == "grand":   # wide open with a small pupil
        return f'<ellipse cx="{x}" cy="{y}" rx="9" ry="11" fill="#ffffff" {S}/><circle cx="{x+dx}" cy="{y+dy}" r="3.2" fill="{INK}"/>'
    raise ValueError(sorte)

def yeux(g, d=None, dx=0, dy=0):
    d = d or g
    return oeil(CX-16, CY+2, g, dx, dy) + oeil(CX+16, CY+2, d, dx, dy)

def sourcils(sorte):
    y = CY - 14
    if sorte == "hauts":
        return (f'<path d="M{CX-24} {y-6} C{CX-19} {y-11} {CX-12} {y-11} {CX-8} {y-8}" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>'
                f'<path d="M{CX+8} {y-8} C{CX+12} {y-11} {CX+19} {y-11} {CX+24} {y-6}" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>')
    if sorte == "tristes":  # inner ends up
        return (f'<path d="M{CX-25} {y+1} L{CX-8} {y-6}" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>'
                f'<path d="M{CX+8} {y-6} L{CX+25} {y+1}" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>')
    if sorte == "un_haut":
        return (f'<path d="M{CX-24} {y-1} L{CX-9} {y-1}" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>'
                f'<path d="M{CX+8} {y-7} C{CX+13} {y-13} {CX+20} {y-13} {CX+25} {y-8}" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>')
    if sorte == "normaux":
        return (f'<path d="M{CX-23} {y-2} C{CX-18} {y-5} {CX-13} {y-5} {CX-9} {y-3}" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>'
                f'<path d="M{CX+9} {y-3} C{CX+13} {y-5} {CX+18} {y-5} {CX+23} {y-2}" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>')
    return ""

def bouche(sorte):
    y = CY + 22
    if sorte == "cri":       # wide open D, shouting with joy
        return (f'<path d="M{CX-20} {y-4} C{CX-10} {y-6} {CX+10} {y-6} {CX+20} {y-4} C{CX+18} {y+20} {CX-18} {y+20} {CX-20} {y-4} Z" fill="#b71c1c" {S}/>'
                f'<path d="M{CX-10} {y+10} C{CX-4} {y+4} {CX+4} {y+4} {CX+10} {y+10} C{CX+6} {y+14} {CX-6} {y+14} {CX-10} {y+10} Z" fill="#f48fb1"/>')
    if sorte == "dents":     # big grin with teeth
        return (f'<path d="M{CX-22} {y-5} C{CX-10} {y-2} {CX+10} {y-2} {CX+22} {y-5} C{CX+18} {y+14} {CX-18} {y+14} {CX-22} {y-5} Z" fill="#ffffff" {S}/>'
                f'<path d="M{CX-20} {y} C{CX-8} {y+3} {CX+8} {y+3} {CX+20} {y}" fill="none" stroke="{INK}" stroke-width="2"/>')
    if sorte == "sourire":
        return f'<path d="M{CX-16} {y-3} C{CX-8} {y+9} {CX+8} {y+9} {CX+16} {y-3}" fill="none" stroke="{INK}" stroke-width="3.5" stroke-linecap="round"/>'
    if sorte == "malin":
        return f'<path d="M{CX-14} {y} C{CX-4} {y+6} {CX+8} {y+5} {CX+17} {y-6}" fill="none" stroke="{INK}" stroke-width="3.5" stroke-linecap="round"/>'
    if sorte == "plate":
        return f'<path d="M{CX-12} {y+2} C{CX-4} {y} {CX+4} {y+4} {CX+12} {y+1}" fill="none" stroke="{INK}" stroke-width="3.5" stroke-linecap="round"/>'
    if sorte == "vague":
        return f'<path d="M{CX-14} {y+3} C{CX-9} {y-3} {CX-5} {y-3} {CX} {y+2} C{CX+5} {y+7} {CX+9} {y+7} {CX+14} {y+1}" fill="none" stroke="{INK}" stroke-width="3.5" stroke-linecap="round"/>'
    if sorte == "o":
        return f'<ellipse cx="{CX}" cy="{y+6}" rx="9" ry="13" fill="#b71c1c" {S}/>'
    if sorte == "pleure":
        return (f'<path d="M{CX-15} {y+12} C{CX-12} {y-4} {CX+12} {y-4} {CX+15} {y+12} Z" fill="#b71c1c" {S}/>')
    if sorte == "triste":
        return f'<path d="M{CX-12} {y+7} C{CX-6} {y} {CX+6} {y} {CX+12} {y+7}" fill="none" stroke="{INK}" stroke-width="3.5" stroke-linecap="round"/>'
    raise ValueError(sorte)

def bras(points, main=None, r=11):
    """A sleeve-and-skin arm along a path of points, ending with a hand."""
    d = "M" + " L".join(f"{x} {y}" for x, y in points)
    t = f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="19" stroke-linecap="round" stroke-linejoin="round"/>'
    t += f'<path d="{d}" fill="none" stroke="{TSHIRT}" stroke-width="13" stroke-linecap="round" stroke-linejoin="round"/>'
    if main:
        t += main
    return t

def poing(x, y, r=12):
    return (f'<circle cx="{x}" cy="{y}" r="{r}" fill="{PEAU}" {S}/>'
            f'<path d="M{x-r+4} {y-3} H{x+r-4} M{x-r+5} {y+3} H{x+r-5}" stroke="{INK}" stroke-width="2" stroke-linecap="round"/>')

def paume(x, y, sens=1):
    # an open hand, palm up, fingers pointing outwards (sens = -1 to the left)
    s = sens
    return (f'<path d="M{x-10*s} {y+6} C{x-10*s} {y-4} {x} {y-6} {x+8*s} {y-6} L{x+18*s} {y-7} '
            f'C{x+22*s} {y-7} {x+22*s} {y-1} {x+18*s} {y-1} L{x+12*s} {y} C{x+12*s} {y+8} {x+4*s} {y+12} {x-10*s} {y+6} Z" fill="{PEAU}" {S}/>'
            f'<path d="M{x+2*s} {y-6} C{x-2*s} {y-14} {x+6*s} {y-16} {x+8*s} {y-8}" fill="{PEAU}" {S}/>')

def etincelle(x, y, r, c="#ffca28"):
    return f'<path d="M{x} {y-r} L{x+r*0.28} {y-r*0.28} L{x+r} {y} L{x+r*0.28} {y+r*0.28} L{x} {y+r} L{x-r*0.28} {y+r*0.28} L{x-r} {y} L{x-r*0.28} {y-r*0.28} Z" fill="{c}" stroke="#f57f17" stroke-width="1.5" stroke-linejoin="round"/>'

def larme(x, y, s=1.0):
    return f'<path d="M{x} {y} C{x+6*s} {y+9*s} {x+6*s} {y+15*s} {x} {y+15*s} C{x-6*s} {y+15*s} {x-6*s} {y+9*s} {x} {y} Z" fill="#4fc3f7" stroke="#0277bd" stroke-width="1.5"/>'

fond = '<rect x="0" y="0" width="202" height="174" fill="none"/>'

# A: shouts with joy, both fists up
a = corps_enfant(4) + bras([(64, 132), (40, 96), (32, 52)], poing(32, 42)) + bras([(138, 132), (162, 96), (170, 52)], poing(170, 42)) \
    + tete() + joues() + yeux("rieur") + sourcils("hauts") + bouche("cri") \
    + etincelle(14, 18, 10) + etincelle(188, 16, 10) + etincelle(101, 10, 8, "#80deea") \
    + '<path d="M8 52 L18 56 M10 68 L20 68 M194 52 L184 56 M192 68 L182 68" stroke="#f57f17" stroke-width="3" stroke-linecap="round"/>'
svg("enfant_a", a)

# B: grins with a clenched fist
b = corps_enfant() + bras([(140, 134), (176, 146), (170, 104)], poing(170, 96)) \
    + tete() + joues() + yeux("ouvert") + sourcils("hauts") + bouche("dents") \
    + '<path d="M186 78 L196 72 M188 92 L199 92 M150 76 L144 68" stroke="#f57f17" stroke-width="3" stroke-linecap="round"/>'
svg("enfant_b", b)

# C: winks with a thumb up
pouce = (f'<path d="M158 98 C158 90 166 88 176 88 C184 88 186 96 182 104 C180 112 172 114 162 112 C158 110 158 104 158 98 Z" fill="{PEAU}" {S}/>'
         f'<path d="M166 89 C164 80 164 72 169 68 C174 66 177 70 176 76 L175 88" fill="{PEAU}" {S}/>'
         f'<path d="M161 99 H180 M162 105 H179" stroke="{INK}" stroke-width="2" stroke-linecap="round"/>')
c = corps_enfant() + bras([(140, 134), (174, 148), (170, 112)], pouce) \
    + tete() + joues() + oeil(CX-16, CY+2, "ouvert") + oeil(CX+16, CY+2, "rieur") + sourcils("normaux") + bouche("malin") \
    + etincelle(186, 52, 9)
svg("enfant_c", c)

# D: smiles
d = corps_enfant() + tete() + joues() + yeux("ouvert") + sourcils("normaux") + bouche("sourire")
svg("enfant_d", d)

# E: shrugs, palms up
e = corps_enfant(8) + bras([(62, 126), (40, 138), (30, 118)], paume(28, 112, -1)) + bras([(140, 126), (162, 138), (172, 118)], paume(174, 112, 1)) \
    + tete(cy=CY - 2) + yeux("ouvert", dx=-3) + sourcils("un_haut") + bouche("plate")
svg("enfant_e", e)

# F: scratches its head, puzzled
main_tete = (f'<path d="M120 30 C124 20 136 18 144 24 C150 29 150 38 144 42 C138 46 128 44 122 40 Z" fill="{PEAU}" {S}/>'
             f'<path d="M128 24 L124 14 M136 22 L134 11 M143 25 L144 14" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>'
             f'<path d="M128 24 L124 14 M136 22 L134 11 M143 25 L144 14" stroke="{PEAU}" stroke-width="1" stroke-linecap="round"/>')
f = corps_enfant() + tete() + bras([(140, 134), (178, 110), (150, 46)], None) + main_tete \
    + yeux("ouvert", dx=2, dy=-3) + sourcils("un_haut") + bouche("vague") \
    + f'<text x="36" y="56" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="46" fill="#1e88e5" stroke="{INK}" stroke-width="1.5">?</text>'
svg("enfant_f", f)

# G: bites its nails
main_bouche = (f'<path d="M86 104 C86 94 92 88 101 88 C110 88 116 94 116 104 C116 114 108 118 101 118 C93 118 86 114 86 104 Z" fill="{PEAU}" {S}/>'
               f'<path d="M92 92 V99 M99 89 V97 M106 89 V97 M112 92 V99" stroke="{INK}" stroke-width="2" stroke-linecap="round"/>')
g = corps_enfant() + bras([(132, 180), (108, 120)], None) + tete() + main_bouche \
    + yeux("grand", dx=-4, dy=-1) + sourcils("tristes") + larme(148, 40, 0.9)
svg("enfant_g", g)

# H: gapes in shock
h = corps_enfant(6) + bras([(62, 128), (36, 112), (30, 80)], paume(30, 74, -1)) + bras([(140, 128), (166, 112), (172, 80)], paume(172, 74, 1)) \
    + tete(herisse=True) + yeux("grand") + sourcils("hauts") + bouche("o") \
    + f'<text x="24" y="40" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="34" fill="#e53935" stroke="{INK}" stroke-width="1.2">!</text>' \
    + f'<text x="180" y="40" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="34" fill="#e53935" stroke="{INK}" stroke-width="1.2">!</text>'
svg("enfant_h", h)

# I: cries, hands on its cheeks
def main_joue(x, y, sens):
    s = sens
    return (f'<path d="M{x-11} {y-14} C{x-12} {y-4} {x-10} {y+10} {x} {y+14} C{x+10} {y+10} {x+12} {y-4} {x+11} {y-14} '
            f'C{x+8} {y-20} {x-8} {y-20} {x-11} {y-14} Z" fill="{PEAU}" {S}/>'
            f'<path d="M{x-5} {y-17} V{y-9} M{x+1} {y-18} V{y-9} M{x+7} {y-16} V{y-9}" stroke="{INK}" stroke-width="2" stroke-linecap="round"/>')
i = corps_enfant() + bras([(62, 134), (46, 128), (62, 106)], None) + bras([(140, 134), (156, 128), (140, 106)], None) \
    + tete() + yeux("plisse", "plisse_d") + sourcils("tristes") + bouche("pleure") \
    + f'<path d="M{CX-20} {CY+8} C{CX-22} {CY+20} {CX-26} {CY+30} {CX-24} {CY+44}" fill="none" stroke="#4fc3f7" stroke-width="5" stroke-linecap="round"/>' \
    + f'<path d="M{CX+20} {CY+8} C{CX+22} {CY+20} {CX+26} {CY+30} {CX+24} {CY+44}" fill="none" stroke="#4fc3f7" stroke-width="5" stroke-linecap="round"/>' \
    + main_joue(CX - 38, CY + 26, -1) + main_joue(CX + 38, CY + 26, 1) \
    + larme(30, 60) + larme(172, 60)
svg("enfant_i", i)

# J: lies with its head on the table
tete_couchee = f'<g transform="rotate(-72 104 98)">' + tete(104, 98, 40, epi=True) \
    + f'<path d="M{104-22} {102} H{104-9} M{104+9} {102} H{104+22}" stroke="{INK}" stroke-width="3.5" stroke-linecap="round"/>' + larme(104+16, 106, 0.6) \
    + f'<path d="M{104-10} {124} C{104-4} {119} {104+4} {119} {104+10} {124}" fill="none" stroke="{INK}" stroke-width="3.5" stroke-linecap="round"/>' \
    + '</g>'
j = (f'<path d="M40 150 C40 128 60 118 80 118 H120 C150 118 166 130 166 150 Z" fill="{TSHIRT}" {S}/>'
     + tete_couchee
     + f'<rect x="48" y="126" width="112" height="22" rx="11" fill="{TSHIRT}" {S}/>'
     + f'<circle cx="156" cy="137" r="10" fill="{PEAU}" {S}/>'
     + f'<rect x="0" y="146" width="202" height="14" fill="#a1663a" {S}/>'
     + f'<rect x="12" y="158" width="12" height="20" fill="#8d5524" {S}/><rect x="178" y="158" width="12" height="20" fill="#8d5524" {S}/>'
     + f'<path d="M58 30 C52 30 48 25 52 20 C52 12 62 8 68 13 C72 4 88 4 92 13 C100 10 108 16 104 24 C108 28 104 32 98 32 Z" fill="#90a4ae" stroke="#455a64" stroke-width="2.5" stroke-linejoin="round"/>'
     + larme(64, 38, 0.6) + larme(78, 42, 0.6) + larme(92, 38, 0.6))
svg("enfant_j", j)
