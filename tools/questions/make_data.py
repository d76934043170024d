#!/usr/bin/env python3
"""Writes METRIVO's question files, ladder files and help text into data/Data.

Run from anywhere: python3 tools/questions/make_data.py
Python 3 standard library only. The output is fixed (seeded), so running it twice gives the same
files. Every answer is computed with exact fractions; metrivo-check recomputes them independently.

The forms written here (metrivo-check recomputes these and more, see tools/check/README.md):
  mode 1:  "<amount> ="  or  "Hoeveel <unit> is <amount> ?"      getal = the converted amount
  mode 2:  "<amount> is evenveel als"                             getal, eenheid = the same amount
           "<text without digits> ongeveer"                       an everyday estimate
  amount:  "<number> <unit>" terms joined by one space, larger units first ("3 m 5 cm").
"""

import pathlib
import random
from fractions import Fraction

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "data" / "Data"
HERE = pathlib.Path(__file__).resolve().parent

# The ladder of each quantity, smallest first; the index minus 3 is the power of ten of the base unit.
LADDER = {
    "lengte": ["mm", "cm", "dm", "m", "dam", "hm", "km"],
    "inhoud": ["ml", "cl", "dl", "l", "dal", "hl", "kl"],
    "massa": ["mg", "cg", "dg", "g", "dag", "hg", "kg"],
}
NAMES = {
    "lengte": "meter",
    "inhoud": "liter",
    "massa": "gram",
}
PREFIXES = ["milli", "centi", "deci", "", "deca", "hecto", "kilo"]
EASY = {
    "lengte": ["km", "m", "cm", "mm"],
    "inhoud": ["l", "dl", "cl", "ml"],
    "massa": ["kg", "g"],
}
# Units a question may use: the volume keypad has no kl, so kl stays out of the questions.
USABLE = {
    "lengte": LADDER["lengte"],
    "inhoud": LADDER["inhoud"][:6],
    "massa": LADDER["massa"],
}

# Everyday estimates: (question, number, unit). Each number fits exactly one unit of the keypad.
ESTIMATES_EASY = {
    "lengte": [
        ("Een nieuw potlood is ongeveer", "18", "cm"),
        ("Een voetbalveld is ongeveer", "100", "m"),
        ("De hoogte van een deur is ongeveer", "2", "m"),
        ("Een mier is ongeveer", "5", "mm"),
        ("Een lucifer is ongeveer", "5", "cm"),
        ("Een lange liniaal is ongeveer", "30", "cm"),
        ("Een marathon is ongeveer", "42", "km"),
        ("Een bed is ongeveer", "2", "m"),
        ("De dikte van een euromunt is ongeveer", "2", "mm"),
        ("Een paperclip is ongeveer", "3", "cm"),
        ("Een zwembad is ongeveer", "25", "m"),
        ("Een giraf is ongeveer", "5", "m"),
        ("Een auto is ongeveer", "4", "m"),
        ("Een rijstkorrel is ongeveer", "6", "mm"),
        ("De hoogte van een olifant is ongeveer", "3", "m"),
        ("Een blad printpapier is ongeveer", "30", "cm"),
    ],
    "inhoud": [
        ("Een pak melk bevat ongeveer", "1", "l"),
        ("Een emmer bevat ongeveer", "10", "l"),
        ("Een theelepel bevat ongeveer", "5", "ml"),
        ("Een blikje frisdrank bevat ongeveer", "33", "cl"),
        ("Een glas water bevat ongeveer", "2", "dl"),
        ("Een badkuip bevat ongeveer", "150", "l"),
        ("Een kopje thee bevat ongeveer", "150", "ml"),
        ("Een soeplepel bevat ongeveer", "15", "ml"),
        ("Een pakje schooldrinken bevat ongeveer", "200", "ml"),
        ("De tank van een auto bevat ongeveer", "50", "l"),
        ("Een tube tandpasta bevat ongeveer", "75", "ml"),
        ("Een regenton bevat ongeveer", "200", "l"),
        ("Een grote fles frisdrank bevat ongeveer", "2", "l"),
        ("Een gieter bevat ongeveer", "5", "l"),
        ("Een bord soep bevat ongeveer", "3", "dl"),
    ],
    "massa": [
        ("Een appel weegt ongeveer", "150", "g"),
        ("Een pak suiker weegt ongeveer", "1", "kg"),
        ("Een fiets weegt ongeveer", "15", "kg"),
        ("Een ei weegt ongeveer", "60", "g"),
        ("Een reep chocolade weegt ongeveer", "100", "g"),
        ("Een volwassen man weegt ongeveer", "80", "kg"),
        ("Een pasgeboren baby weegt ongeveer", "3", "kg"),
        ("Een auto weegt ongeveer", "1000", "kg"),
        ("Een paperclip weegt ongeveer", "1", "g"),
        ("Een brood weegt ongeveer", "800", "g"),
        ("Een kind van jouw leeftijd weegt ongeveer", "30", "kg"),
        ("Een zak aardappelen weegt ongeveer", "5", "kg"),
        ("Een pakje boter weegt ongeveer", "250", "g"),
        ("Een kat weegt ongeveer", "4", "kg"),
        ("Een potlood weegt ongeveer", "5", "g"),
    ],
}
ESTIMATES_HARD = {
    "lengte": [
        ("Een lange liniaal is ongeveer", "3", "dm"),
        ("Een voetbalveld is ongeveer", "1", "hm"),
        ("Een volwassen man is ongeveer", "1,8", "m"),
        ("Een nieuw potlood is ongeveer", "1,8", "dm"),
        ("Een bus is ongeveer", "1,2", "dam"),
        ("Een zwembad is ongeveer", "2,5", "dam"),
        ("Een schoolbord is ongeveer", "40", "dm"),
        ("Een lucifer is ongeveer", "0,5", "dm"),
        ("Een atletiekbaan is ongeveer", "4", "hm"),
        ("Een tafel is ongeveer", "0,8", "m"),
    ],
    "inhoud": [
        ("Een emmer bevat ongeveer", "1", "dal"),
        ("Een badkuip bevat ongeveer", "1,5", "hl"),
        ("Een pak melk bevat ongeveer", "0,1", "dal"),
        ("Een blikje frisdrank bevat ongeveer", "3,3", "dl"),
        ("Een regenton bevat ongeveer", "2", "hl"),
        ("Een theelepel bevat ongeveer", "0,5", "cl"),
        ("Een glas water bevat ongeveer", "0,2", "l"),
        ("Een grote pan soep bevat ongeveer", "0,5", "dal"),
        ("Een fles frisdrank bevat ongeveer", "1,5", "l"),
        ("Een aquarium bevat ongeveer", "6", "dal"),
    ],
    "massa": [
        ("Een pak suiker weegt ongeveer", "10", "hg"),
        ("Een reep chocolade weegt ongeveer", "1", "hg"),
        ("Een ei weegt ongeveer", "6", "dag"),
        ("Een mug weegt ongeveer", "2", "mg"),
        ("Een appel weegt ongeveer", "1,5", "hg"),
        ("Een pakje boter weegt ongeveer", "2,5", "hg"),
        ("Een pasgeboren baby weegt ongeveer", "3,5", "kg"),
        ("Een zoutkorrel weegt ongeveer", "0,1", "mg"),
        ("Een watermeloen weegt ongeveer", "4,5", "kg"),
        ("Een brood weegt ongeveer", "8", "hg"),
    ],
}

# Two units that are written together in one amount, larger first.
PAIRS = {
    "lengte": [("km", "m"), ("km", "hm"), ("hm", "m"), ("dam", "m"), ("m", "dm"), ("m", "cm"),
               ("dm", "cm"), ("cm", "mm")],
    "inhoud": [("hl", "l"), ("hl", "dal"), ("dal", "l"), ("l", "dl"), ("l", "cl"), ("l", "ml"),
               ("dl", "cl"), ("cl", "ml")],
    "massa": [("kg", "g"), ("kg", "hg"), ("hg", "g"), ("hg", "dag"), ("dag", "g"), ("g", "dg"),
              ("g", "mg"), ("dg", "cg"), ("cg", "mg")],
}

# Numbers for the easy files: small enough to reckon with by heart.
EASY_WHOLE = list(range(1, 31)) + [40, 50, 60, 75, 80, 100, 120, 150, 200, 250, 300, 500]
WHOLE = list(range(1, 21)) + [25, 30, 40, 45, 50, 60, 75, 80, 90, 100, 120, 150, 200, 250, 300, 500]
SMALL = list(range(1, 21)) + [25, 30, 40, 50, 60, 75, 100]
DECIMALS = ["0,5", "1,5", "2,5", "0,25", "0,75", "1,2", "3,4", "4,5", "0,8", "2,25", "0,1", "6,5",
            "1,75", "0,3", "7,2", "0,05", "3,6", "12,5", "0,4", "9,9"]


def exponent(q, unit):
    return LADDER[q].index(unit) - 3


def number(text):
    return Fraction(text.replace(",", "."))


def plain(value):
    """The one plain form of an exact decimal: no leading or trailing zeros, comma as sign."""
    value = Fraction(value)
    assert value >= 0
    scale = 0
    while (value * 10**scale).denominator != 1:
        scale += 1
        assert scale < 12, value
    digits = str((value * 10**scale).numerator)
    if scale == 0:
        return digits
    digits = digits.rjust(scale + 1, "0")
    whole, frac = digits[:-scale], digits[-scale:].rstrip("0")
    return whole + ("," + frac if frac else "")


def amount_text(terms):
    return " ".join(f"{n} {u}" for n, u in terms)


def convert(q, terms, unit):
    total = sum(number(n) * Fraction(10) ** exponent(q, u) for n, u in terms)
    return plain(total / Fraction(10) ** exponent(q, unit))


def usable_answer(text, unit):
    """Short enough, and no more than two decimals except for thousandths of km, kg or l."""
    if len(text) > 6 or text == "0":
        return False
    decimals = len(text.split(",")[1]) if "," in text else 0
    return decimals <= 2 or (decimals == 3 and unit in ("km", "kg", "l"))


def easy_pairs(q):
    units = EASY[q]
    pairs = []
    for a in units:
        for b in units:
            jump = exponent(q, a) - exponent(q, b)
            if a != b and abs(jump) <= 3:
                pairs.append((a, b))
    return pairs


def easy_conversions(q, rng, count):
    """Whole numbers between the well-known units, in both directions."""
    pools = []
    for src, dst in easy_pairs(q):
        jump = exponent(q, src) - exponent(q, dst)
        pool = []
        for n in EASY_WHOLE:
            value = n if jump > 0 else n * 10**(-jump)
            terms = [(str(value), src)]
            answer = convert(q, terms, dst)
            if "," not in answer and len(answer) <= 5 and len(str(value)) <= 5:
                pool.append((terms, dst, answer))
        rng.shuffle(pool)
        pools.append(pool)
    out, seen = [], set()
    while len(out) < count:
        progressed = False
        for pool in pools:
            while pool and len(out) < count:
                terms, dst, answer = pool.pop()
                key = (amount_text(terms), dst)
                if key not in seen:
                    seen.add(key)
                    out.append((terms, dst, answer))
                    progressed = True
                    break
        assert progressed, "too few easy questions"
    return out


def hard_enough(q, terms, dst, answer):
    units = [u for _, u in terms] + [dst]
    if any(u not in EASY[q] for u in units) or len(terms) > 1:
        return True
    if "," in answer or any("," in n for n, _ in terms):
        return True
    return max(abs(exponent(q, u) - exponent(q, dst)) for u in units) >= 2


def hard_candidate(q, rng, kind):
    units = USABLE[q]
    if kind == 0:  # a decimal amount into a smaller unit
        src = rng.choice(units[1:])
        dst = rng.choice([u for u in units if 1 <= exponent(q, src) - exponent(q, u) <= 3])
        terms = [(rng.choice(DECIMALS), src)]
    elif kind == 1:  # a whole amount into a larger unit: the answer gets a comma
        src = rng.choice(units[:-1])
        dst = rng.choice([u for u in units if 1 <= exponent(q, u) - exponent(q, src) <= 3])
        terms = [(str(rng.choice(WHOLE)), src)]
    elif kind == 2:  # an amount in two units that belong together, like "3 m 5 cm"
        big, small = rng.choice(PAIRS[q])
        limit = 10 ** (exponent(q, big) - exponent(q, small))
        a = rng.choice(range(1, 10))
        b = rng.choice([n for n in WHOLE if n < limit])
        terms = [(str(a), big), (str(b), small)]
        dst = rng.choice([u for u in units
                          if exponent(q, small) <= exponent(q, u) <= exponent(q, big)])
    else:  # the rarer units, whole numbers
        rare = [u for u in units if u not in EASY[q]]
        src = rng.choice(rare)
        dst = rng.choice([u for u in units if 1 <= abs(exponent(q, src) - exponent(q, u)) <= 2])
        if rng.random() < 0.5:
            src, dst = dst, src
        jump = exponent(q, src) - exponent(q, dst)
        n = rng.choice(WHOLE if jump > 0 else SMALL)
        terms = [(str(n if jump > 0 else n * 10**(-jump)), src)]
    return terms, dst, convert(q, terms, dst)


def hard_conversions(q, rng, count):
    out, seen, kind = [], set(), 0
    while len(out) < count:
        terms, dst, answer = hard_candidate(q, rng, kind % 4)
        key = (amount_text(terms), dst)
        single_same = len(terms) == 1 and terms[0][1] == dst
        if (key in seen or single_same or not usable_answer(answer, dst)
                or not hard_enough(q, terms, dst, answer)):
            continue
        seen.add(key)
        out.append((terms, dst, answer))
        kind += 1
    return out


def mode1_lines(q, conversions, rng):
    lines = []
    for i, (terms, dst, answer) in enumerate(conversions):
        if i % 2 == 0:
            vraag = f"{amount_text(terms)} ="
        else:
            vraag = f"Hoeveel {dst} is {amount_text(terms)} ?"
        lines.append(f"{vraag}|{answer}|{dst}")
    rng.shuffle(lines)
    return lines


def mode2_lines(q, conversions, estimates, rng):
    lines = [f"{amount_text(terms)} is evenveel als|{answer}|{dst}"
             for terms, dst, answer in conversions]
    lines += [f"{vraag}|{getal}|{unit}" for vraag, getal, unit in estimates]
    rng.shuffle(lines)
    return lines


def write(name, lines):
    text = "".join(line + "\r\n" for line in lines)
    (OUT / name).write_bytes(text.encode("cp1252"))


def ladder_lines(q):
    lines = []
    for k, unit in enumerate(LADDER[q], start=1):
        smaller = f"10 {LADDER[q][k - 2]}" if k > 1 else ""
        lines.append(f"{k}|{unit} = {PREFIXES[k - 1]}{NAMES[q]}|1 {unit}|{smaller}")
    return lines


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for number_, q in enumerate(["lengte", "inhoud", "massa"], start=1):
        rng = random.Random(f"metrivo-{q}")
        write(f"{q}1a.txt", mode1_lines(q, easy_conversions(q, rng, 60), rng))
        write(f"{q}1b.txt", mode1_lines(q, hard_conversions(q, rng, 60), rng))
        easy = ESTIMATES_EASY[q]
        hard = ESTIMATES_HARD[q]
        write(f"{q}2a.txt", mode2_lines(q, easy_conversions(q, rng, 60 - len(easy)), easy, rng))
        write(f"{q}2b.txt", mode2_lines(q, hard_conversions(q, rng, 60 - len(hard)), hard, rng))
        write(f"schaal{number_}.txt", ladder_lines(q))
    help_lines = (HERE / "help.txt").read_text(encoding="utf-8").splitlines()
    write("Help.txt", help_lines)


if __name__ == "__main__":
    main()
