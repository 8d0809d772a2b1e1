#!/usr/bin/env python3
"""Draws plateau.svg, the board picture of the help document: the 24 points
numbered 0-23 and the 16 trivoles numbered 0-15. Run by hand after a change,
then render the PNG that the help viewer shows (it reads no SVG):
    python3 plateau.py && rsvg-convert plateau.svg -o plateau.png
"""

TAILLE = 600
CENTRE = TAILLE // 2
DEMI = (240, 162, 84)  # half side of the outer, middle and inner squares

# Place of point 8r + k on its square: clockwise from the middle of the top side.
SENS = [(0, -1), (1, -1), (1, 0), (1, 1), (0, 1), (-1, 1), (-1, 0), (-1, -1)]


def position(point):
    anneau, k = divmod(point, 8)
    dx, dy = SENS[k]
    return CENTRE + dx * DEMI[anneau], CENTRE + dy * DEMI[anneau]


def trivoles():
    """The sixteen lines of three points, numbered as in the game."""
    lignes = []
    for t in range(12):  # the sides: middle point, then its two corners
        anneau, cote = divmod(t, 4)
        milieu = 8 * anneau + 2 * cote
        lignes.append((milieu, 8 * anneau + (2 * cote + 7) % 8, 8 * anneau + 2 * cote + 1))
    for depart in (14, 8, 10, 12):  # the crossings: left, top, right, bottom
        lignes.append((depart, depart + 8, depart - 8))
    return lignes


LIGNES = trivoles()
assert LIGNES[0] == (0, 7, 1) and LIGNES[8] == (16, 23, 17)
assert LIGNES[12] == (14, 22, 6) and LIGNES[13] == (8, 16, 0) and LIGNES[15] == (12, 20, 4)


def place_numero(t):
    """Where the number of trivole t is written: on its line, between two points."""
    a, b, c = LIGNES[t]
    if t < 12:  # halfway between the middle point and its clockwise corner
        (x1, y1), (x2, y2) = position(a), position(c)
    else:  # halfway between the outer and the middle square
        (x1, y1), (x2, y2) = position(c), position(a)
    return (x1 + x2) / 2, (y1 + y2) / 2


def dessin():
    o = []
    o.append(f'<svg xmlns="http://www.w3.org/2000/svg" width="{TAILLE}" height="{TAILLE}" '
             f'viewBox="0 0 {TAILLE} {TAILLE}" font-family="Liberation Sans, DejaVu Sans, sans-serif">')
    o.append(f'<rect width="{TAILLE}" height="{TAILLE}" fill="#fff4e6"/>')
    for largeur, couleur in ((13, "#00b000"), (7, "#80ff80")):
        for _, b, c in LIGNES:  # points 1 and 2 of a trivole are its two ends
            (x1, y1), (x2, y2) = position(b), position(c)
            o.append(f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{couleur}" '
                     f'stroke-width="{largeur}" stroke-linecap="square"/>')
    for t in range(16):
        x, y = place_numero(t)
        w = 16 if t < 10 else 24
        o.append(f'<rect x="{x - w / 2}" y="{y - 10}" width="{w}" height="20" fill="#00ff00" stroke="#006000"/>')
        o.append(f'<text x="{x}" y="{y + 5}" font-family="Liberation Mono, DejaVu Sans Mono, monospace" '
                 f'font-weight="bold" font-size="15" fill="#804000" text-anchor="middle">{t}</text>')
    for p in range(24):
        x, y = position(p)
        o.append(f'<rect x="{x - 17}" y="{y - 17}" width="34" height="34" rx="3" fill="#00c0c0" stroke="#005a5a" stroke-width="2"/>')
        o.append(f'<text x="{x}" y="{y + 6}" font-size="17" font-weight="bold" fill="#ffffff" '
                 f'text-anchor="middle">{p}</text>')
    o.append('</svg>')
    return "\n".join(o) + "\n"


if __name__ == "__main__":
    with open("plateau.svg", "w", encoding="utf-8") as f:
        f.write(dessin())
