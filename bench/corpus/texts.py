"""Prose for the generated documents, taken from texts on this machine that
nobody on the team wrote: manual pages, README files, licence texts and the
installed packages' descriptions.

Manual pages and documentation of packages whose texts belong to the
project's held-out measurement (the R project, Python's documentation,
systemd) are never read.
"""
import glob
import gzip
import os
import re
import subprocess
import unicodedata
from functools import lru_cache

# Packages whose files are never used as text (held-out measurement).
HELD_OUT_PACKAGES = re.compile(r"^(systemd|libsystemd|udev|libudev|r-|python[0-9.]*-doc|libnss-systemd|"
                               r"libpam-systemd)")

# Characters every Latin producer here can draw and extract alike.
LATIN = re.compile(r"^[\x20-\x7e\u00a0-\u00ff\u2013\u2014\u2018\u2019\u201c\u201d]*$")


def clean(s):
    return " ".join(unicodedata.normalize("NFC", s).split())


def latin_prose(s, min_words=1):
    """Whether s is a plain Latin text a typesetter reproduces letter for letter."""
    return bool(LATIN.match(s)) and len(s.split()) >= min_words and "\\" not in s


@lru_cache(maxsize=None)
def held_out_files():
    files = set()
    for lst in glob.glob("/var/lib/dpkg/info/*.list"):
        name = os.path.basename(lst).split(":")[0].rsplit(".", 1)[0]
        if HELD_OUT_PACKAGES.match(name):
            with open(lst, encoding="utf-8", errors="replace") as f:
                files.update(line.strip() for line in f)
    return frozenset(files)


def usable(path):
    return path not in held_out_files() and os.path.realpath(path) not in held_out_files()


def _read(path):
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rt", encoding="utf-8", errors="replace") as f:
        return f.read()


# --------------------------------------------------------------------------
# manual pages
def render_man(path, lang=None):
    """A manual page as plain text, one line per paragraph (no filling, no
    hyphenation), or "" when groff cannot render it."""
    env = dict(os.environ, LC_ALL="C.UTF-8")
    src = _read(path)
    argv = ["groff", "-man", "-Tutf8", "-rLL=3000n", "-rHY=0", "-P-cbou"]
    if lang in ("ja", "ko", "zh"):
        argv += ["-Kutf8"]
    try:
        p = subprocess.run(argv, input=src.encode("utf-8"), stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL, env=env, timeout=60)
    except subprocess.TimeoutExpired:
        return ""
    return p.stdout.decode("utf-8", "replace")


def man_structure(path, lang=None):
    """Sections of a manual page: [(title, [item])], an item being
    ("para", text), ("term", term, description), ("code", [lines]) or
    ("sub", title)."""
    text = render_man(path, lang)
    sections, items, title = [], [], None
    lines = text.splitlines()
    k = 0

    def indent(line):
        return len(line) - len(line.lstrip(" "))

    while k < len(lines):
        line = lines[k].rstrip()
        k += 1
        if not line.strip():
            continue
        ind = indent(line)
        body = clean(line)
        if ind == 0:
            if title is not None or items:
                sections.append((title, items))
            title, items = body, []
        elif ind <= 4:
            items.append(("sub", body))
        elif ind <= 8:
            nxt = lines[k] if k < len(lines) else ""
            if nxt.strip() and indent(nxt) > ind + 3:
                desc = [clean(nxt)]
                k += 1
                while k < len(lines) and lines[k].strip() and indent(lines[k]) > ind + 3:
                    desc.append(clean(lines[k]))
                    k += 1
                items.append(("term", body, " ".join(desc)))
            else:
                items.append(("para", body))
        else:
            block = [line.strip()]
            while k < len(lines) and lines[k].strip() and indent(lines[k]) > 8:
                block.append(lines[k].strip())
                k += 1
            # unfilled lines are code; a filled line or a lone sentence is an
            # indented paragraph
            sentence = len(block) == 1 and re.fullmatch(r"[A-Z].*[.:]", block[0]) and len(block[0].split()) >= 6
            if max(map(len, block)) <= 80 and not sentence:
                items.append(("code", block))
            else:
                items.extend(("para", clean(b)) for b in block)
    if title is not None:
        sections.append((title, items))
    return [(t, its) for t, its in sections if t and not re.match(r"^[A-Z0-9_.-]+\(\d", t)]


def man_pages(section="1", lang=None):
    base = "/usr/share/man" + (f"/{lang}" if lang else "")
    return sorted(p for p in glob.glob(f"{base}/man{section}/*.gz") if usable(p) and not os.path.islink(p))


# --------------------------------------------------------------------------
# README files and licences
def text_paragraphs(text, min_words=20):
    """Paragraphs of a plain text file that read as prose: blank-line
    separated, not indented, not lists, not headings."""
    out = []
    for chunk in re.split(r"\n\s*\n", text):
        lines = chunk.splitlines()
        if not lines or any(l.startswith((" ", "\t")) for l in lines):
            continue
        if re.match(r"^\s*([-*+o]|\d+[.)]|[A-Z][.)])\s", lines[0]):
            continue
        para = clean(" ".join(lines))
        words = para.split()
        if len(words) < min_words or not latin_prose(para):
            continue
        if sum(w.strip(".,;:()'\"").isalpha() for w in words) < 0.8 * len(words):
            continue
        if re.search(r"https?://|[=#*~-]{3}|_{2}|\.{3}|\b\S+@\S+", para):
            continue
        out.append(para)
    return out


@lru_cache(maxsize=None)
def readme_paragraphs():
    """[(package, paragraph)] from every README under /usr/share/doc."""
    out = []
    for path in sorted(glob.glob("/usr/share/doc/*/README*")):
        if not usable(path) or os.path.isdir(path) or path.endswith((".html", ".html.gz")):
            continue
        try:
            text = _read(path)
        except OSError:
            continue
        pkg = path.split("/")[4]
        out.extend((pkg, p) for p in text_paragraphs(text))
    return out


def licence_paragraphs(name):
    text = "\n".join(line.strip() for line in _read(f"/usr/share/common-licenses/{name}").splitlines())
    return text_paragraphs(text, min_words=12)


# --------------------------------------------------------------------------
# package descriptions
@lru_cache(maxsize=None)
def package_descriptions():
    """[(package, version, installed KiB, summary, [paragraphs])] of the
    installed packages, from dpkg's own records."""
    fmt = "${Package}\\t${Version}\\t${Installed-Size}\\t${Description}\\n@@\\n"
    out = subprocess.run(["dpkg-query", "-W", "-f", fmt], stdout=subprocess.PIPE,
                         check=True).stdout.decode("utf-8", "replace")
    res = []
    for rec in out.split("\n@@\n"):
        head, _, rest = rec.partition("\n")
        parts = head.split("\t")
        if len(parts) != 4 or HELD_OUT_PACKAGES.match(parts[0]):
            continue
        paras, cur = [], []
        for line in rest.splitlines():
            line = line[1:] if line.startswith(" ") else line
            if line.strip() == ".":
                paras.append(clean(" ".join(cur)))
                cur = []
            elif line.startswith(" "):  # a preformatted line: keep prose only
                cur = []
            else:
                cur.append(line)
        paras.append(clean(" ".join(cur)))
        paras = [p for p in paras if latin_prose(p, 12) and not re.search(r"\s[-*]\s", p)]
        if latin_prose(parts[3], 2):
            res.append((parts[0], parts[1], parts[2] or "0", clean(parts[3]), paras))
    return sorted(res)


# --------------------------------------------------------------------------
# message catalogues (texts in other languages)
@lru_cache(maxsize=None)
def catalog_messages(lang, domain):
    """(msgid, msgstr) pairs of one installed message catalogue."""
    path = f"/usr/share/locale/{lang}/LC_MESSAGES/{domain}.mo"
    out = subprocess.run(["msgunfmt", "--no-wrap", path], stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, check=True).stdout.decode("utf-8", "replace")
    pairs, cur, key = [], {}, None
    for line in out.splitlines():
        m = re.match(r'^(msgid|msgstr|msgid_plural|msgstr\[0\])\s+"(.*)"$', line)
        if m:
            key = m.group(1)
            cur[key] = _unescape(m.group(2))
        elif line.startswith('"') and key:
            cur[key] += _unescape(line[1:-1])
        elif not line.strip():
            if cur.get("msgid") and (cur.get("msgstr") or cur.get("msgstr[0]")):
                pairs.append((cur["msgid"], cur.get("msgstr") or cur["msgstr[0]"]))
            cur, key = {}, None
    if cur.get("msgid") and (cur.get("msgstr") or cur.get("msgstr[0]")):
        pairs.append((cur["msgid"], cur.get("msgstr") or cur["msgstr[0]"]))
    return pairs


def _unescape(s):
    return s.replace('\\"', '"').replace("\\n", "\n").replace("\\t", " ").replace("\\\\", "\\")


# --------------------------------------------------------------------------
# installation questions and prompts (forms)
@lru_cache(maxsize=None)
def debconf_questions():
    """[(question, [choices])] of the installed packages' configuration
    questions with a short, literal list of answers."""
    with open("/var/cache/debconf/templates.dat", encoding="utf-8", errors="replace") as f:
        records = f.read().split("\n\n")
    out = []
    for rec in records:
        fields = dict(re.findall(r"^([A-Za-z_-]+): (.*)$", rec, re.M))
        kind, question = fields.get("Type"), clean(fields.get("Description", ""))
        choices = [c.strip() for c in fields.get("Choices", "").split(",")]
        if kind == "boolean":
            choices = ["Yes", "No"]
        if (kind in ("select", "multiselect", "boolean") and 2 <= len(choices) <= 6
                and "$" not in question + "".join(choices) and latin_prose(question, 3)):
            out.append((question, choices))
    return sorted(out)


def account_fields():
    """Labels of the account details a user is asked for (shadow's prompts)."""
    names = [i for i, _ in catalog_messages("ja", "shadow")]
    return sorted(n for n in names if re.fullmatch(r"[A-Z][A-Za-z]+( [A-Z][A-Za-z]+)+( \(YYYY-MM-DD\))?", n)
                  and "Mode" not in n)


# --------------------------------------------------------------------------
# code
@lru_cache(maxsize=None)
def c_structs(max_width=60):
    """Structure definitions of the kernel's user-space headers, 4 to 14
    lines, tabs expanded: code with aligned members and comments."""
    out = []
    for path in sorted(glob.glob("/usr/include/linux/*.h")):
        text = _read(path)
        for m in re.finditer(r"^struct [a-z_0-9]+ \{\n.*?^\};", text, re.M | re.S):
            lines = [l.expandtabs(8).rstrip() for l in m.group(0).splitlines()]
            if 4 <= len(lines) <= 14 and max(map(len, lines)) <= max_width and all(LATIN.match(l) for l in lines) \
                    and not any(l.startswith("#") for l in lines):
                out.append(lines)
    return out


# --------------------------------------------------------------------------
# texts in other scripts: translated messages, whose logical order is the
# catalogue's own
SCRIPT_LETTERS = {"ar": "\u0600-\u06ff", "fa": "\u0600-\u06ff", "he": "\u0590-\u05ff",
                  "zh": "\u4e00-\u9fff", "ja": "\u3040-\u30ff\u4e00-\u9fff", "ko": "\uac00-\ud7af"}
LOCALE_DIRS = {"ar": "ar", "fa": "fa", "he": "he", "zh": "zh_CN", "ja": "ja", "ko": "ko"}
SENTENCE_END = ".!?\u3002\uff01\uff1f\u061f"


def _native(s, lang):
    letters = [c for c in s if c.isalpha()]
    native = sum(1 for c in letters if re.match(f"[{SCRIPT_LETTERS[lang]}]", c))
    return letters and native >= 0.8 * len(letters)


@lru_cache(maxsize=None)
def native_messages(lang):
    """(sentences, labels) in one language from its installed message
    catalogues: whole translated sentences, and short labels (a few words,
    no punctuation) for headings, list items and table cells."""
    loc = LOCALE_DIRS[lang]
    sentences, labels = set(), set()
    for mo in sorted(glob.glob(f"/usr/share/locale/{loc}/LC_MESSAGES/*.mo")):
        domain = os.path.basename(mo)[:-3]
        if domain.startswith("iso_") or not usable(mo):
            continue
        for _, msgstr in catalog_messages(loc, domain):
            for piece in msgstr.split("\n"):
                s = clean(piece)
                if not s or re.search(r"[%${}<>\\_=|@#*\[\]&\"`~^]", s) or not _native(s, lang):
                    continue
                cjk = lang in ("zh", "ja")
                size = len(s) if cjk else len(s.split())
                if s[-1] in SENTENCE_END and size >= (14 if cjk else 5):
                    sentences.add(s)
                elif not re.search(r"[.,:;!?()\u3001\u3002\u060c]", s) and 2 <= size <= (8 if cjk else 4):
                    labels.add(s)
    return sorted(sentences), sorted(labels)


@lru_cache(maxsize=None)
def country_names(lang):
    """[(ISO 3166 code, the country's name in lang)]."""
    import json
    with open("/usr/share/iso-codes/json/iso_3166-1.json", encoding="utf-8") as f:
        countries = json.load(f)["3166-1"]
    names = dict(catalog_messages(LOCALE_DIRS[lang], "iso_3166-1"))
    return sorted((c["alpha_2"], clean(names[c["name"]])) for c in countries
                  if c["name"] in names and _native(names[c["name"]], lang))
