#!/usr/bin/python3
"""Turns the drawings of assets/pictures into the GIF pictures of data/Beeld.

Each drawing is rendered by rsvg-convert at twice its on-screen size at 96 dpi (a box of
w x h twips is w/15 x h/15 pixels on screen), so that it stays sharp on scaled-up screens,
then reduced to a palette GIF without dithering. Pictures that stand on the light-grey screen
get a transparent ground: a pixel that is at least half covered is kept and blended onto the
screen's grey (E0E0E0), the rest becomes the GIF's transparent colour.

The three measure bars (maatbalk*.gif) are drawn here from the unit table, not by hand.

Usage: tools/pictures/make_pictures.py [name.gif ...]   (no names: every picture)
Needs: rsvg-convert (librsvg2-bin) and Pillow (python3-pil); scripts/install-tool-deps.sh.
"""

import os
import subprocess
import sys
import tempfile

from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets", "pictures")
BEELD = os.path.join(ROOT, "data", "Beeld")

SCREEN_GREY = (0xE0, 0xE0, 0xE0)
SCALE = 2  # bitmap pixels per screen pixel at 96 dpi


def twips(w, h):
    """Size in bitmap pixels of a box of w x h twips."""
    return round(w * SCALE / 15), round(h * SCALE / 15)


# name of the GIF: (source drawing, box in twips, transparent ground?)
PICTURES = {
    "lengte1.gif": ("lengte1.svg", (6615, 7695), True),
    "lengte2.gif": ("lengte2.svg", (7095, 7335), True),
    "inhoud1.gif": ("inhoud1.svg", (4935, 6975), True),
    "inhoud2.gif": ("inhoud2.svg", (6015, 7335), True),
    "massa1.gif": ("massa1.svg", (6255, 6975), True),
    "massa2.gif": ("massa2.svg", (6735, 7575), True),
    "balans2.gif": ("balans2.svg", (3600, 3600), True),
    "klungel.gif": ("klungel.svg", (3600, 3600), True),
    # Shown 3840 x 3600 on the main menu and 5655 x 5295 on the farewell screen: the larger box.
    "meisje.gif": ("meisje.svg", (5655, 5295), True),
    "ladder.gif": ("ladder.svg", (4260, 5895), True),
    # The peek hint lies over the screen's controls: an opaque card.
    "maatbalk.gif": ("length", (8235, 1890), False),
    "maatbalk2.gif": ("volume", (8235, 1890), False),
    "maatbalk3.gif": ("weight", (8235, 1890), False),
}

# The seven units of each quantity, kilo at the left, and the ladder colour of each position.
UNITS = {
    "length": ["km", "hm", "dam", "m", "dm", "cm", "mm"],
    "volume": ["kl", "hl", "dal", "l", "dl", "cl", "ml"],
    "weight": ["kg", "hg", "dag", "g", "dg", "cg", "mg"],
}
LADDER_COLOURS = [
    (192, 192, 255),  # kilo
    (128, 255, 128),  # hecto
    (255, 192, 255),  # deca
    (0, 255, 255),  # base unit
    (255, 192, 192),  # deci
    (192, 255, 192),  # centi
    (255, 255, 128),  # milli
]


def measure_bar_svg(quantity):
    """The peek hint: seven unit boxes with the x 10 steps to the right and : 10 to the left.

    Drawn in screen pixels (8235 x 1890 twips = 549 x 126)."""
    width, height = 549, 126
    font = 'font-family="Liberation Sans, Arial, sans-serif" font-weight="bold"'
    parts = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">',
        f'<rect x="1.5" y="1.5" width="{width - 3}" height="{height - 3}" rx="10" '
        'fill="#FFFFE8" stroke="#000080" stroke-width="3"/>',
    ]
    box_w, box_h, gap, left, top = 67, 56, 10, 10, 8
    centres = []
    for i, unit in enumerate(UNITS[quantity]):
        x = left + i * (box_w + gap)
        r, g, b = LADDER_COLOURS[i]
        centres.append(x + box_w / 2)
        parts.append(
            f'<rect x="{x}" y="{top}" width="{box_w}" height="{box_h}" rx="6" '
            f'fill="rgb({r},{g},{b})" stroke="#202020" stroke-width="2.5"/>'
        )
        size = {1: 36, 2: 32}.get(len(unit), 28)
        parts.append(
            f'<text x="{x + box_w / 2}" y="{top + box_h / 2 + size * 0.36}" {font} '
            f'font-size="{size}" text-anchor="middle" fill="#000050">{unit}</text>'
        )
    # Between each pair of neighbours: a green block arrow to the right ("x 10") above an
    # orange one to the left (": 10").
    for a, b in zip(centres, centres[1:]):
        x0, x1 = a + 8, b - 8
        for y, colour, text, rightwards in ((70, "#1E9E3A", "x 10", True),
                                            (97, "#E06A00", ": 10", False)):
            h, head = 22, 11
            mid = y + h / 2
            if rightwards:
                pts = [(x0, y + 3), (x1 - head, y + 3), (x1 - head, y), (x1, mid),
                       (x1 - head, y + h), (x1 - head, y + h - 3), (x0, y + h - 3)]
            else:
                pts = [(x1, y + 3), (x0 + head, y + 3), (x0 + head, y), (x0, mid),
                       (x0 + head, y + h), (x0 + head, y + h - 3), (x1, y + h - 3)]
            path = " ".join(f"{px:.1f},{py:.1f}" for px, py in pts)
            parts.append(f'<polygon points="{path}" fill="{colour}" stroke="#202020" '
                         'stroke-width="1.2" stroke-linejoin="round"/>')
            tx = (x0 + x1) / 2 + (-head / 2 if rightwards else head / 2)
            parts.append(f'<text x="{tx:.1f}" y="{mid + 5.2:.1f}" {font} font-size="15" '
                         f'text-anchor="middle" fill="#FFFFFF">{text}</text>')
    parts.append("</svg>")
    return "\n".join(parts)


def render(svg_path, size, out_png):
    subprocess.run(["rsvg-convert", "-w", str(size[0]), "-h", str(size[1]), "-o", out_png,
                    svg_path], check=True)


def to_gif(png_path, gif_path, transparent):
    image = Image.open(png_path).convert("RGBA")
    ground = Image.new("RGBA", image.size, SCREEN_GREY + (255,))
    flat = Image.alpha_composite(ground, image).convert("RGB")
    if transparent:
        # Palette index 255 stays free for the transparent colour.
        pal = flat.quantize(colors=255, method=Image.Quantize.MEDIANCUT,
                            dither=Image.Dither.NONE)
        mask = image.getchannel("A").point(lambda a: 255 if a < 128 else 0)
        pal.paste(255, mask=mask)
        palette = pal.getpalette()[: 255 * 3] + [0xE0, 0xE0, 0xE0]
        pal.putpalette(palette)
        pal.save(gif_path, transparency=255, optimize=True)
    else:
        pal = flat.quantize(colors=256, method=Image.Quantize.MEDIANCUT,
                            dither=Image.Dither.NONE)
        pal.save(gif_path, optimize=True)


def make(name, tmp):
    source, box, transparent = PICTURES[name]
    size = twips(*box)
    if source in UNITS:
        svg_path = os.path.join(tmp, name + ".svg")
        with open(svg_path, "w", encoding="utf-8") as f:
            f.write(measure_bar_svg(source))
    else:
        svg_path = os.path.join(ASSETS, source)
    png_path = os.path.join(tmp, name + ".png")
    render(svg_path, size, png_path)
    to_gif(png_path, os.path.join(BEELD, name), transparent)
    print(f"{name}: {size[0]} x {size[1]}")


def main(names):
    names = names or sorted(PICTURES)
    unknown = [n for n in names if n not in PICTURES]
    if unknown:
        sys.exit("make_pictures: unknown picture " + ", ".join(unknown))
    os.makedirs(BEELD, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for name in names:
            make(name, tmp)


if __name__ == "__main__":
    main(sys.argv[1:])
