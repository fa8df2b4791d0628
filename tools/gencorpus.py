#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Skarnavoli developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the sample corpora of Skarnavoli and checks what it wrote.

    python3 tools/gencorpus.py                      data/Bgr, data/Bcz, data/velmirodan_Bgr,
                                                    data/velmirodan_Bcz, then a summary of each
    python3 tools/gencorpus.py --scale N --out DIR  DIR/Bgr and DIR/Bcz: N copies of the
                                                    Dorvanteus corpus for benchmarks
    python3 tools/gencorpus.py --check [--out DIR]  only reads the files in DIR and sums them up

The texts are composed from the word stock in corpusdata.py with fixed seeds, so every run
writes the same bytes. The summary parses the files with the reader's own rules (fragment
blocks, chunks cut at single spaces, keys, brackets, marks and levels) and stops with an
AssertionError if a file would not load cleanly.

Scaled corpora: copy 0 is the Dorvanteus corpus unchanged; copy k (k >= 1) renames fragment
B_x to B_k.x (B_3.14a, B_12.4/1) and suffixes its keys: "-c<k>" on every key that counts for
the neighbourhood graph, "-g<k/2>" on the three most frequent of them (none for copies 0
and 1: pairs of copies share those), and no suffix on keys used only in commentary, preludes, references or marked
words. The graph therefore grows with the number of copies, not with its square.
"""

import argparse
import collections
import os
import random
import re
import sys
import unicodedata

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import corpusdata as cd  # noqa: E402

SEEDS = {"D": 1848, "V": 1911}
FILES = {"D": ("Bgr", "Bcz"), "V": ("velmirodan_Bgr", "velmirodan_Bcz")}
CONFIGS = {"D": "fragments_config.example", "V": "velmirodan_fragments_config.example"}
COUNTS = {"D": 148, "V": 26}
TIER_ODDS = {"D": (("c", 0.30), ("h", 0.13), ("m", 0.47), ("r", 0.10)),
             "V": (("c", 0.22), ("h", 0.20), ("m", 0.46), ("r", 0.12))}
CAPS = (2, 2, 3, 3, 4, 4, 5, 6)  # how often one common noun or one keyed predicate may be used
HOLE_CAP = {"D": 5, "V": 2}  # "|{key}|" supplements per corpus
ALTERNATIVE_AT = (2, 7)  # which uses of a noun with a second spelling take that spelling
LINE_LIMIT = 4000

ARTICLES = {"m": ("ὁ", "τοῦ", "τὸν", "τῷ"), "f": ("ἡ", "τῆς", "τὴν", "τῇ"),
            "n": ("τὸ", "τοῦ", "τὸ", "τῷ")}
GR_CASE = {"N": 0, "G": 1, "A": 2, "D": 3}
CZ_CASE = {"n": 0, "g": 1, "d": 2, "a": 3, "l": 4, "i": 5}
GR_SLOT = re.compile(r"<([A-Z]):([NGADngad])(?::([^>]+))?>(\][.,:]?|[.,:;?·]?)")
CZ_SLOT = re.compile(r"<([A-Z]):([ngdali])>(\][.,:]?|[.,:;?]?)")
GREEK_WORD = re.compile("[\u0370-\u03ff\u1f00-\u1fff]+")
GREEK_VOWELS = set("αεηιουωΑΕΗΙΟΥΩ")
CZECH_CONSONANTS = set("bcčdďfghjklmnňpqrřsštťvwxzž")
NO_GRAVE = {"τίς", "τί"}
ENCLITICS = {"τις", "τι", "τινα", "τινες", "τισιν", "ἐστι", "ἐστιν", "ἐστί", "ἐστίν",
             "φησι", "φησιν", "φησί", "φησίν", "με", "μοι", "ποτε", "πως", "γε", "τε"}
APOSTROPHE = "\u1fbd"


class Noun:
    def __init__(self, line):
        head, czech = line.split("|")
        parts = head.split()
        self.key, self.gender = parts[0], parts[1]
        self.greek = parts[2:6]
        self.czech = czech.split()
        assert len(self.greek) == 4 and len(self.czech) == 6, line


LEXICON = {n.key: n for n in (Noun(l) for l in cd.NOUNS.strip().splitlines())}


class Use:
    """One noun as it is written at one place: its key and its Greek forms."""

    def __init__(self, noun, key=None, greek=None, plain=False):
        self.noun, self.key, self.plain = noun, key or noun.key, plain
        self.greek = greek or noun.greek
        self.czech = noun.czech


# ---------------------------------------------------------------- spelling of running text

def grave(word):
    """The word with an acute on its last syllable turned into a grave."""
    if word in NO_GRAVE:
        return word
    d = unicodedata.normalize("NFD", word)
    i = d.rfind("\u0301")
    if i < 0 or any(c in GREEK_VOWELS for c in d[i + 1:]):
        return word
    return unicodedata.normalize("NFC", d[:i] + "\u0300" + d[i + 1:])


def starts_with_vowel(chunk):
    chunk = chunk.lstrip("[")
    if not chunk:
        return None
    d = unicodedata.normalize("NFD", chunk)
    if d[0] not in GREEK_VOWELS:
        return None
    j = 1
    while j < len(d) and unicodedata.combining(d[j]):
        if d[j] == "\u0314":
            return "rough"
        j += 1
    # a diphthong carries its breathing on the second letter
    if j < len(d) and d[j] in GREEK_VOWELS:
        k = j + 1
        while k < len(d) and unicodedata.combining(d[k]):
            if d[k] == "\u0314":
                return "rough"
            k += 1
    return "smooth"


def polish_greek(line):
    chunks = line.split(" ")
    for i, c in enumerate(chunks[:-1]):
        v = starts_with_vowel(chunks[i + 1])
        if not v:
            continue
        bare = c.lstrip("[")
        pre = c[:len(c) - len(bare)]
        if bare == "οὐ":
            chunks[i] = pre + ("οὐχ" if v == "rough" else "οὐκ")
        elif bare == "ἐκ":
            chunks[i] = pre + "ἐξ"
        elif bare == "ἀλλὰ":
            chunks[i] = pre + "ἀλλ" + APOSTROPHE
    line = " ".join(chunks)

    def fix(m):
        after = line[m.end():]
        after = re.sub(r"^\{[^}]*\}", "", after).lstrip("|")
        following = GREEK_WORD.match(after[1:].lstrip("["))
        if following and following.group(0) in ENCLITICS:
            return m.group(0)
        if after[:1] == "_" or (after[:1] == " " and after[1:2] not in ("", "]")):
            return grave(m.group(0))
        return m.group(0)
    return GREEK_WORD.sub(fix, line)


def czech_needs_e(prep, word):
    w = word.lstrip("[|").lower()
    if len(w) < 2:
        return False
    a, b = w[0], w[1]
    cluster = a in "szšž" and b in CZECH_CONSONANTS and w[:2] != "sr"
    if prep == "v":
        return a in "vf" or cluster or w[:2] in ("tm", "mn", "dn", "tř", "čt", "hv")
    if prep == "k":
        return a in "kg" or cluster or w[:2] in ("mn", "vz")
    return a in "szšž" or w[:2] in ("ps", "mn", "vz") or (prep == "z" and w[:2] == "dn")


def polish_czech(line):
    chunks = line.split(" ")
    for i, c in enumerate(chunks[:-1]):
        bare = c.lstrip("[")
        if bare.lower() in ("v", "k", "s", "z") and czech_needs_e(bare.lower(), chunks[i + 1]):
            chunks[i] = c + "e"
    return " ".join(chunks)


def capitalize(text):
    i = 0
    while i < len(text) and text[i] in "[… ":
        i += 1
    if i >= len(text) or text[i] == "|":
        return text
    return text[:i] + text[i].upper() + text[i + 1:]


def ends_sentence(pair):
    """Both texts end with a full stop (or a question mark) that survives keep_keys."""
    for t in pair:
        last = t.split(" ")[-1]
        if "{" in last or t[-1:] not in (".", ";", "?", "·"):
            return False
    return True


def keep_keys(line):
    """Punctuation after a key would hide the key from the reader: it is left out."""
    out = []
    for c in line.split(" "):
        if "{" in c:
            c = c.rstrip(".,;:?·")
            assert c.endswith("}") or c.endswith("|"), c
        out.append(c)
    return " ".join(out)


# ---------------------------------------------------------------- composing fragments

class Composer:
    def __init__(self, author):
        self.a = author
        self.rng = random.Random(SEEDS[author])
        tiers = cd.TIERS[author]
        self.tier = {t: tiers[t].split() for t in tiers}
        for t in self.tier.values():
            for k in t:
                assert k in LEXICON, k
        self.rare = list(self.tier["r"])
        self.rng.shuffle(self.rare)
        self.caps = {k: self.rng.choice(CAPS) for k in self.tier["m"]}
        self.caps.update((p, self.rng.choice(CAPS)) for p in cd.PREDICATES[author])
        self.uses = collections.Counter()
        self.pred_uses = collections.Counter()
        self.holes = 0
        self.clauses = set()

    # nouns
    def noun(self, exclude, tier=None):
        rng = self.rng
        if tier == "plain":
            pool = [k for t in "chmr" for k in self.tier[t] if k not in exclude]
            return Use(LEXICON[rng.choice(pool)], plain=True)
        if tier is None:
            r, acc = rng.random(), 0.0
            for t, p in TIER_ODDS[self.a]:
                acc += p
                if r < acc:
                    tier = t
                    break
            else:
                tier = "m"
        if tier == "r":
            for i, k in enumerate(self.rare):
                if k not in exclude:
                    return self.take(self.rare.pop(i))
            tier = "m"
        if tier == "m":
            pool = [k for k in self.tier["m"] if k not in exclude and self.uses[k] < self.caps[k]]
            if pool:
                weights = [self.caps[k] - self.uses[k] for k in pool]
                return self.take(rng.choices(pool, weights)[0])
            return self.noun(exclude, "plain")
        pool = [k for k in self.tier[tier] if k not in exclude]
        return self.take(rng.choice(pool))

    def take(self, key):
        self.uses[key] += 1
        noun = LEXICON[key]
        alt = cd.ALTERNATIVES[self.a].get(key)
        if alt and self.uses[key] in ALTERNATIVE_AT:
            return Use(noun, alt[0], alt[1].split() if alt[1] else None)
        return Use(noun)

    def predicate(self, negated):
        preds = [p for p in cd.PREDICATES[self.a] if not (negated and p[0].startswith("οὐ"))]
        keyed = [p for p in preds if "{" in p[0] and self.pred_uses[p] < self.caps[p]]
        plain = [p for p in preds if "{" not in p[0]]
        if keyed and self.rng.random() < 0.55:
            p = self.rng.choice(keyed)
        else:
            p = self.rng.choice(plain)
        self.pred_uses[p] += 1
        return p

    # rendering
    def slot_mode(self, suffix):
        r = self.rng.random()
        if "]" in suffix:
            return "plain" if r < 0.1 else "key"
        if r < 0.3:
            return "plain"
        if r < 0.34:
            return "mark"
        if r < 0.355 and self.holes < HOLE_CAP[self.a]:
            self.holes += 1
            return "hole"
        return "key"

    @staticmethod
    def render(use, case, particle, suffix, mode, greek):
        if greek:
            i = GR_CASE[case.upper()]
            form = use.greek[i]
            lead = ""
            if case.isupper():
                lead = ARTICLES[use.noun.gender][i] + " " + (particle + " " if particle else "")
        else:
            form, lead = use.czech[CZ_CASE[case]], ""
        key = "{" + use.key + "}"
        if use.plain:
            mode = "plain"
        if "]" in suffix:
            return lead + form + suffix + (key if mode == "key" else "")
        word = {"key": form + key, "mark": form + key + "|", "hole": "|" + key + "|",
                "plain": form}[mode]
        return lead + word + (suffix if mode == "plain" else "")

    def fill(self, gr, cz, uses, modes, glosses=None):
        """Slots replaced by their nouns; a glossed slot is followed by "[that is <noun>]"."""
        glosses = glosses or {}

        def slot(l, case, particle, suffix, greek):
            if l not in glosses:
                return self.render(uses[l], case, particle, suffix, modes[l], greek)
            other, words = glosses[l]
            inner = "]" + (suffix if suffix in (".", ",", ":") else "")
            return " ".join((self.render(uses[l], case, particle, "", "key", greek),
                             words[0 if greek else 1],
                             self.render(other, case, None, inner, "key", greek)))

        def g(m):
            l, case, particle, suffix = m.groups()
            return slot(l, case, particle, suffix, True)

        def c(m):
            l, case, suffix = m.groups()
            return slot(l, case, None, suffix, False)
        return GR_SLOT.sub(g, gr), CZ_SLOT.sub(c, cz)

    def choose_uses(self, letters, force_first, commentary=(), exclude=(), modes=None):
        uses, taken = {}, set(exclude)
        for l in letters:
            tier = None
            if force_first and not uses:
                tier = self.rng.choice("ch")
            elif modes and modes[l] == "plain":
                tier = "plain"
            elif l in commentary:
                tier = self.rng.choice("cchm")
            u = self.noun(taken, tier)
            uses[l] = u
            taken.add(u.noun.key)
        return uses

    def clause(self, force_first, used_frames):
        """One sentence in both languages; a frame other than the plainest is used once per
        fragment, and no sentence comes out twice."""
        for _ in range(50):
            g, c, frame = self.try_clause(force_first, used_frames)
            if g not in self.clauses:
                break
        self.clauses.add(g)
        if frame[2] < 8:
            used_frames.add(frame)
        return g, c

    def try_clause(self, force_first, used_frames):
        frames = [f for f in cd.FRAMES[self.a] if f not in used_frames]
        frame = self.rng.choices(frames, [f[2] for f in frames])[0]
        gr, cz, _ = frame
        fresh = iter("CDEFGH")
        for ph in ("{P}", "{Q}"):
            if ph in gr:
                pg, pc = self.predicate(gr.startswith("οὐ "))
                if "<X:" in pg:
                    l = next(fresh)
                    pg, pc = pg.replace("<X:", "<" + l + ":"), pc.replace("<X:", "<" + l + ":")
                gr, cz = gr.replace(ph, pg), cz.replace(ph, pc)
        letters = sorted(set(m.group(1) for m in GR_SLOT.finditer(gr)))
        modes = {}
        for m in GR_SLOT.finditer(gr):
            modes[m.group(1)] = self.slot_mode(m.group(4))
        if force_first:
            modes[letters[0]] = "key"
        fixed = set(re.findall(r"\{([^{}]*)\}", gr))
        uses = self.choose_uses(letters, force_first, modes=modes, exclude=fixed)
        glosses = {}
        r = self.rng.random()
        if r < 0.06:
            plain = [m.group(1) for m in GR_SLOT.finditer(gr)
                     if modes[m.group(1)] == "key" and "]" not in m.group(4)]
            if plain:
                other = self.noun({u.noun.key for u in uses.values()}, self.rng.choice("ch"))
                glosses[plain[0]] = (other, self.rng.choice(cd.GLOSSES))
        g, c = self.fill(gr, cz, uses, modes, glosses)
        if 0.06 <= r < 0.13:
            g, c = self.insert_after_key(g, c, self.rng.choice(cd.INQUITS[self.a]))
        elif 0.13 <= r < 0.16:
            g, c = "… " + g, "… " + c
        return g, capitalize(c), frame

    @staticmethod
    def insert_after_key(g, c, extra):
        def ins(text, what):
            chunks = text.split(" ")
            for i, ch in enumerate(chunks):
                if ch.endswith("}") and not ch.startswith("|"):
                    return " ".join(chunks[:i + 1] + [what] + chunks[i + 1:])
            return None
        g2, c2 = ins(g, extra[0]), ins(c, extra[1])
        if g2 is None or c2 is None:
            return g, c
        return g2, c2

    def commentary(self, pair, near=""):
        gr, cz = pair
        o = self.rng.choice(cd.ORDINALS)
        gr, cz = gr.replace("{ORD}", o[0]), cz.replace("{VORD}", o[1])
        letters = sorted(set(m.group(1) for m in GR_SLOT.finditer(gr)))
        uses = self.choose_uses(letters, False, commentary=letters,
                                exclude=set(re.findall(r"\{([^{}]*)\}", near)))
        modes = {l: "key" for l in letters}
        return self.fill(gr, cz, uses, modes)

    def line_count(self):
        if self.a == "V":
            return self.rng.choices(range(1, 9), [3, 5, 5, 4, 3, 2, 1, 1])[0]
        return self.rng.choices(range(1, 13), [26, 24, 18, 10, 7, 5, 3, 2, 1, 1, 1, 1])[0]

    def fragment(self, name, names):
        rng = self.rng
        if name in cd.FIXED[self.a]:
            f = dict(cd.FIXED[self.a][name])
            f.setdefault("prelude", [])
            f["name"] = name
            return f
        lines = []
        label = [0]

        def add(g, c, same_label=False):
            if not same_label:
                label[0] += 1
            lines.append((str(label[0]), g, c))

        r = rng.random()
        if r < 0.12:
            g, c = self.commentary(rng.choice(cd.INTRO_LINES[self.a]))
            add(g, c)
        elif r < 0.17:
            (g1, g2), (c1, c2) = rng.choice(cd.SPAN_INTROS[self.a])
            g, c = self.commentary((g1 + "\n" + g2, c1 + "\n" + c2))
            (g1, g2), (c1, c2) = g.split("\n"), c.split("\n")
            add(g1, c1)
            add(g2, c2)
        n = self.line_count()
        pause = n // 2 if n >= 5 and rng.random() < 0.6 else -1
        frames = set()
        for i in range(n):
            parts = [self.clause(i == 0, frames)]
            if ends_sentence(parts[0]) and rng.random() < 0.25:
                parts.append(self.clause(False, frames))
            g = " ".join(p[0] for p in parts)
            c = " ".join(p[1] for p in parts)
            if ends_sentence((g, c)) and rng.random() < 0.05:
                eg, ec = self.commentary(rng.choice(cd.LINE_END_NOTES[self.a]), g)
                g, c = g + " " + eg, c + " " + ec
            add(g, c)
            if i == pause:
                add("", "", same_label=True)
        if n >= 2 and rng.random() < 0.06:
            (g1, g2), (c1, c2) = cd.SPAN_GAPS[0]
            label_now, g, c = lines[-1]
            lines[-1] = (label_now, g + " " + g1, c + " " + c1)
            add(g2, c2)
        elif n == 1 and rng.random() < 0.1:
            eg, ec = self.commentary(rng.choice(cd.LINE_END_NOTES[self.a]), lines[-1][1])
            add(eg, ec)

        prelude = []
        if rng.random() < 0.15:
            g, c = self.commentary(rng.choice(cd.PRELUDES[self.a]))
            prelude.append(("1", g, capitalize(c)))

        refs = []
        if rng.random() < 0.86:
            for _ in range(rng.choices((1, 2, 3), (6, 3, 1))[0]):
                refs.append(self.reference(name, names, lines))

        note = "" if rng.random() < 0.04 else rng.choice(cd.EDITORS[self.a])
        return {"name": name, "note": note, "prelude": prelude, "lines": lines, "refs": refs}

    def reference(self, name, names, lines):
        rng = self.rng
        kind = rng.choices(("locus", "lemma", "cf", "remark"), (10, 3, 4, 2))[0]
        src = rng.choice(cd.SOURCES[self.a][:2])
        if kind == "locus":
            a, b = rng.randint(1, 40), rng.randint(1, 20)
            book = rng.randrange(len(cd.ROMAN))
            g = "%s %s\t%d,%d" % (src[0], cd.GREEK_NUMERALS[book], a, b)
            c = "%s %s\t%d,%d" % (src[1], cd.ROMAN[book], a, b)
            if rng.random() < 0.3:
                page, ed = rng.randint(12, 480), rng.choice(("Kestrup", "Lindholt", "Vaňátko"))
                g, c = g + "\tp. %d %s" % (page, ed), c + "\ts. %d %s" % (page, ed)
            return ("(%d,%d)" % (a, b), g, c)
        if kind == "lemma":
            keys = re.findall(r"\{([a-z_]+)\}", " ".join(l[1] for l in lines))
            keys = [k for k in keys if k in LEXICON]
            if keys:
                k = rng.choice(keys)
                lemma = LEXICON[k].greek[0] + "{" + k + "}"
                lex = cd.SOURCES[self.a][2]
                return (str(rng.randint(1, 9)), lex[0] + "\ts.v. " + lemma, lex[1] + "\theslo " + lemma)
            kind = "cf"
        if kind == "cf":
            other = rng.choice([x for x in names if x != name])
            return ("cf.", other, "srov. " + other)
        return ("", "Kestrup: locus dubius", "Kestrup: místo nejisté")


def fragment_names(author):
    if author == "D":
        base, extra = 136, ["3a", "14a", "27a", "52a", "77a", "90a", "113a",
                            "4/1", "4/2", "40/1", "71/1", "71/2"]
    else:
        base, extra = 23, ["2a", "7/1", "15a"]
    names = [str(i) for i in range(1, base + 1)] + extra

    def order(n):
        m = re.match(r"(\d+)(.*)", n)
        return (int(m.group(1)), m.group(2))
    return ["B_" + n for n in sorted(names, key=order)]


def compose(author):
    comp = Composer(author)
    names = fragment_names(author)
    assert len(names) == COUNTS[author]
    return [comp.fragment(n, names) for n in names]


def serialize(frags, czech):
    out = []

    def text(g, c):
        t = keep_keys(polish_czech(c) if czech else polish_greek(g))
        assert t == t.strip(" ") and "  " not in t, repr(t)
        return unicodedata.normalize("NFC", t)
    for f in frags:
        out.append("---Frag: " + f["name"])
        out.append("Note: " + f["note"])
        if f["prelude"]:
            out.append("---prelude:")
            out.extend(lab + "\t" + text(g, c) for lab, g, c in f["prelude"])
        out.append("---lines:")
        out.extend(lab + "\t" + text(g, c) for lab, g, c in f["lines"])
        out.append("---refs:")
        for lab, g, c in f["refs"]:
            if lab == "cf." and czech:
                lab, c = "srov.", c.split(" ", 1)[1]
            out.append(lab + "\t" + text(g, c))
        out.append("---")
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------- reading like the program

class Fragment:
    def __init__(self, name):
        self.name, self.note = name, ""
        self.sections = {"prelude": [], "lines": [], "refs": []}


def parse_line(text, cur, out, in_lines, lookup):
    """Tokens of one text line: (text, key, level) appended to out; cur carries the level."""
    rest = text
    while rest != "":
        i = rest.find(" ")
        chunk, rest = (rest[:i], rest[i + 1:]) if i >= 0 else (rest, "")
        if chunk.startswith("["):
            cur["level"] = 0
            chunk = chunk.lstrip("[")
            out.append(("[", None, 0))
        marked = chunk.endswith("|")
        if marked:
            saved, cur["level"] = cur["level"], 1
            chunk = chunk.rstrip("|")
        key = None
        if chunk.endswith("}"):
            chunk = chunk.rstrip("}")
            j = chunk.find("{")
            chunk, key = (chunk[:j], chunk[j + 1:]) if j >= 0 else (chunk, "")
            lookup(key)
        word, closes, mark = chunk, False, None
        if in_lines:
            if word.endswith("]"):
                closes, word = True, word.rstrip("]")
            for m in ".,:;?":
                if word.endswith("]" + m):
                    closes, word, mark = True, word.rstrip(m).rstrip("]"), m
        out.append((word, key, cur["level"]))
        if marked:
            cur["level"] = saved
        if closes:
            out.append(("]", None, cur["level"]))
            cur["level"] = 10
        if mark:
            out.append((mark, None, cur["level"]))
    out.append(("\n", None, cur["level"]))


def read_corpus(data, register, keys):
    """Fragments of one variant file, read as the program reads it, with strict checks."""
    assert not data.startswith(b"\xef\xbb\xbf"), "byte-order mark"
    assert b"\0" not in data and b"\r" not in data, "NUL or carriage return"
    assert data.endswith(b"\n---\n"), "the text must end with the terminator and a line feed"
    for raw in data.split(b"\n"):
        assert len(raw) + 1 < LINE_LIMIT, "line of %d bytes" % len(raw)
    lines = data.decode("utf-8").split("\n")[:-1]
    pos, frags = 0, []

    def lookup(k):
        if register:
            keys[k] += 1
        else:
            assert k in keys, "Czech key not registered by the Greek text: %r" % k

    while pos < len(lines):
        head = lines[pos]
        assert head.startswith("---Frag: B_"), "header expected: %r" % head
        f = Fragment(head.split(" ", 1)[1])
        assert lines[pos + 1].startswith("Note: "), f.name
        f.note = lines[pos + 1].split(" ", 1)[1]
        pos += 2
        section, cur = None, {"level": 0}
        if lines[pos] == "---prelude:":
            section, pos = "prelude", pos + 1
        else:
            assert lines[pos] == "---lines:", f.name
        while True:
            l = lines[pos]
            pos += 1
            if l == "---lines:":
                section, cur["level"] = "lines", 10
                continue
            if l == "---refs:":
                assert section == "lines" and cur["level"] == 10, "open bracket in " + f.name
                section, cur["level"] = "refs", 0
                continue
            if l == "---":
                assert section == "refs", f.name
                break
            assert not l.startswith("---") and section, f.name
            assert "\t" in l, "text line without a tab in %s: %r" % (f.name, l)
            text = l.split("\t", 1)[1]
            if section != "refs":
                assert text == text.strip(" ") and "  " not in text, (f.name, text)
            if section == "lines":
                for c in text.split(" "):
                    if "{" in c:
                        assert re.search(r"\}\|*$", c), "key that would be lost: %r" % c
            parse_line(text, cur, f.sections[section], section == "lines", lookup)
        frags.append(f)
    return frags


def level10_keys(frag):
    return collections.Counter(k for w, k, lv in frag.sections["lines"] if k is not None and lv >= 10)


def neighbourhood(frags):
    """Weights of the links from each fragment, as the --graph dump prints them."""
    counts = [level10_keys(f) for f in frags]
    postings = collections.defaultdict(list)
    for i, c in enumerate(counts):
        for k, n in c.items():
            postings[k].append((i, n))
    links = []
    for i, c in enumerate(counts):
        w = collections.Counter()
        for k, n in c.items():
            for j, m in postings[k]:
                if j != i:
                    w[j] += n * m
        links.append(w)
    return links


def check_config(path, greek):
    """The sample configuration speaks of keys and fragments that the texts really have."""
    keys = {k for f in greek for s in f.sections.values() for _, k, _ in s if k is not None}
    names = {f.name for f in greek}
    section = 1
    for line in open(path, encoding="utf-8").read().split("\n"):
        if not line or line.startswith("#") or line.startswith("[unification]"):
            continue
        if line.startswith("[disable_fragment]"):
            section = 2
        elif section == 1:
            _, written, becomes = line.split(" ")
            assert written in keys and becomes in keys, line
        else:
            assert line in names, line


def summarize(label, gr, cz, expected=None):
    keys = collections.Counter()
    greek = read_corpus(gr, True, keys)
    czech = read_corpus(cz, False, keys)
    names = [f.name for f in greek]
    assert names == [f.name for f in czech], "names differ between the variants"
    assert len(set(names)) == len(names), "duplicate fragment names"
    if expected is not None:
        assert len(names) == expected, "%d fragments instead of %d" % (len(names), expected)
    gtext, ctext = gr.decode("utf-8"), cz.decode("utf-8")
    assert re.search("[\u1f00-\u1fff]", gtext), "no polytonic Greek"
    assert re.search("[čřšžůě]", ctext), "no Czech diacritics"

    frags_per_key = collections.Counter()
    for f in greek:
        for k in set(k for s in f.sections.values() for _, k, _ in s if k is not None):
            frags_per_key[k] += 1
    links = neighbourhood(greek)
    dump = sum(len(w) for w in links)
    lonely = [f.name for f, w in zip(greek, links) if not w]
    weights = collections.Counter(v for w in links for v in w.values())
    buckets = collections.Counter()
    for n in frags_per_key.values():
        buckets[next(b for b in ("1", "2", "3-5", "6-10", "11-20", "21+")
                     if b == "21+" or n <= int(b.split("-")[-1]))] += 1
    print("%s: %d fragments per variant, %d distinct keys, %d dump lines"
          % (label, len(names), len(frags_per_key), dump))
    print("  fragments per key: " + ", ".join("%s: %d" % (b, buckets[b])
                                              for b in ("1", "2", "3-5", "6-10", "11-20", "21+")))
    print("  most used keys: " + ", ".join("%s %d" % kv for kv in frags_per_key.most_common(8)))
    print("  fragments without neighbours: %d%s" % (
        len(lonely), " (" + " ".join(lonely[:12]) + (" ..." if len(lonely) > 12 else "") + ")"
        if lonely else ""))
    ws = sorted(weights)
    small = ", ".join("%d: %d" % (w, weights[w]) for w in ws if w <= 6)
    print("  link weights: %s, 7+: %d, largest %d" % (
        small, sum(weights[w] for w in ws if w > 6), ws[-1] if ws else 0))
    return greek


# ---------------------------------------------------------------- scaled corpora

NAME_REF = re.compile(r"(?<![\w.])B_(\d+[a-z]?(?:/\d+)?)")
KEY_REF = re.compile(r"\{([^{}]*)\}")


def scale(gr, cz, n):
    keys = collections.Counter()
    greek = read_corpus(gr, True, keys)
    graph_keys = collections.Counter()
    for f in greek:
        for k in level10_keys(f):
            graph_keys[k] += 1
    frequent = {k for k, _ in graph_keys.most_common(3)}

    def key_for(k, copy):
        if k not in graph_keys or copy == 0:
            return k
        if k in frequent:
            return k if copy // 2 == 0 else "%s-g%d" % (k, copy // 2)
        return "%s-c%d" % (k, copy)

    def copy_of(text, copy):
        if copy == 0:
            return text
        text = NAME_REF.sub(lambda m: "B_%d.%s" % (copy, m.group(1)), text)
        return KEY_REF.sub(lambda m: "{" + key_for(m.group(1), copy) + "}", text)

    g, c = gr.decode("utf-8"), cz.decode("utf-8")
    return ("".join(copy_of(g, k) for k in range(n)).encode("utf-8"),
            "".join(copy_of(c, k) for k in range(n)).encode("utf-8"))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--scale", type=int, help="write N copies of the Dorvanteus corpus")
    ap.add_argument("--out", help="output directory (default: data/ of the repository)")
    ap.add_argument("--check", action="store_true", help="only read and sum up the files in --out")
    args = ap.parse_args()
    out = args.out or os.path.join(os.path.dirname(here), "data")

    docs = os.path.join(os.path.dirname(here), "docs")
    if args.check:
        for a in ("D", "V"):
            paths = [os.path.join(out, f) for f in FILES[a]]
            if all(os.path.exists(p) for p in paths):
                data = [open(p, "rb").read() for p in paths]
                greek = summarize(FILES[a][0], data[0], data[1])
                if not args.out and os.path.exists(os.path.join(docs, CONFIGS[a])):
                    check_config(os.path.join(docs, CONFIGS[a]), greek)
        return

    texts = {}
    for a in ("D", "V"):
        frags = compose(a)
        texts[a] = (serialize(frags, False).encode("utf-8"), serialize(frags, True).encode("utf-8"))

    os.makedirs(out, exist_ok=True)
    if args.scale:
        assert args.scale >= 1
        gr, cz = scale(texts["D"][0], texts["D"][1], args.scale)
        files = {"Bgr": gr, "Bcz": cz}
    else:
        files = {}
        for a in ("D", "V"):
            files[FILES[a][0]], files[FILES[a][1]] = texts[a]
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as fh:
            fh.write(data)
    if args.scale:
        summarize("Bgr x%d" % args.scale, files["Bgr"], files["Bcz"], COUNTS["D"] * args.scale)
    else:
        for a in ("D", "V"):
            greek = summarize(FILES[a][0], files[FILES[a][0]], files[FILES[a][1]], COUNTS[a])
            if os.path.exists(os.path.join(docs, CONFIGS[a])):
                check_config(os.path.join(docs, CONFIGS[a]), greek)


if __name__ == "__main__":
    main()
