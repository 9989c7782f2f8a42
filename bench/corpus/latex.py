"""Renders a document description with LaTeX (pdflatex or xelatex) and
returns the truth of the PDF it made."""
import contextvars
import os
import re
import shutil
import subprocess
import tempfile

from describe import CHECKBOX, Labels, truth_blocks, write_outputs

_SPECIAL = {"\\": r"\textbackslash{}", "{": r"\{", "}": r"\}", "$": r"\$", "&": r"\&",
            "#": r"\#", "%": r"\%", "_": r"\_", "~": r"\textasciitilde{}",
            "^": r"\textasciicircum{}", "<": r"\textless{}", ">": r"\textgreater{}",
            "|": r"\textbar{}", "`": "`{}", "'": "'{}",
            "\"": r"\textquotedbl{}", "-": "-{}", "[": "{[}", "]": "{]}", CHECKBOX: r"$\square$"}


# In right-to-left documents every run of Latin letters goes into this
# command (polyglossia's \textenglish): its own font and direction.
_latin_runs = contextvars.ContextVar("latin_runs", default=None)
LATIN_RUN = re.compile(r"([A-Za-z](?:[A-Za-z0-9.,:;/'\- ]*[A-Za-z0-9])?)")


def _plain(s):
    return "".join(_SPECIAL.get(c, c) for c in s)


def esc(s):
    """Plain text as LaTeX that prints exactly these characters (no
    ligatures of dashes or quotes, no active characters)."""
    cmd = _latin_runs.get()
    if not cmd:
        return _plain(s)
    return "".join(cmd + "{" + _plain(run) + "}" if k % 2 else _plain(run)
                   for k, run in enumerate(LATIN_RUN.split(s)))


class Profile:
    """A LaTeX producer: document class, preamble, engine and the wording of
    what the class prints itself."""

    def __init__(self, name, documentclass, options="", preamble="", engine="pdflatex",
                 labels=None, code_size=r"\small", float_place="H", front="maketitle",
                 plain_headings=False, two_columns=True, latin_runs=None):
        self.name, self.documentclass, self.options = name, documentclass, options
        self.preamble, self.engine = preamble, engine
        self.labels = labels or Labels()
        # front: "maketitle" (title, authors, abstract after it),
        # "elsarticle" (a frontmatter environment) or "beamer" (a title frame)
        self.code_size, self.float_place, self.front = code_size, float_place, front
        # plain_headings: headings are bold (deeper ones italic) lines of the
        # body's size, with nothing else to mark them
        self.plain_headings = plain_headings
        # two_columns: a wide table or figure spans both columns in place
        self.two_columns = two_columns
        self.latin_runs = latin_runs


class IEEELabels(Labels):
    def caption(self, kind, n, text):
        return f"Fig. {n}. {text}" if kind == "figure" else f"TABLE {_roman(n)} {text}"

    def abstract(self, text):
        return [{"kind": "para", "text": "Abstract\u2014" + text}]


def _roman(n):
    from describe import roman
    return roman(n)


BASE_PREAMBLE = r"""
\usepackage{xcolor,graphicx,booktabs,multirow,array,float,capt-of,tikz,amssymb}
\setlength{\emergencystretch}{2em}
"""
LATIN_FONTS = r"""
\usepackage[T1]{fontenc}
\usepackage[utf8]{inputenc}
\usepackage{times}
\usepackage{textcomp}
"""


def _notes(text, notes):
    """The paragraph's text with its footnotes placed."""
    out, last = [], 0
    for at, note in sorted(notes or []):
        out.append(esc(text[last:at]))
        out.append(r"\footnote{" + esc(note) + "}")
        last = at
    out.append(esc(text[last:]))
    return "".join(out)


def _cell(cell, align, head):
    body = esc(cell["t"])
    if head:
        body = r"\textbf{" + body + "}"
    if cell.get("rs", 1) > 1:
        body = r"\multirow{" + str(cell["rs"]) + "}{*}{" + body + "}"
    if cell.get("cs", 1) > 1:
        body = r"\multicolumn{" + str(cell["cs"]) + "}{" + ("c" if head else "l") + "}{" + body + "}"
    return body


def _column_format(table):
    """Column types; "p0.3" is a wrapping column 0.3 of the line wide."""
    column_types = []
    for a in table["align"]:
        if a.startswith("p"):
            column_types.append(r"p{" + a[1:] + r"\linewidth}")
        else:
            column_types.append(a)
    return "".join(column_types)


def table_body(table):
    """A booktabs tabular of a table block; spans become multicolumn and
    multirow, cells under a row span are left empty."""
    ncols = len(table["align"])
    covered = {}  # (row, col) -> True under a row span
    lines = [r"\footnotesize\setlength{\tabcolsep}{3pt}",
             r"\begin{tabular}{" + _column_format(table) + "}", r"\toprule"]
    for r, row in enumerate(table["rows"]):
        cells, c, it = [], 0, iter(row)
        while c < ncols:
            if covered.get((r, c)):
                cells.append("")
                c += 1
                continue
            cell = next(it)
            cells.append(_cell(cell, table["align"][c], r < table["head"]))
            for dr in range(1, cell.get("rs", 1)):
                for dc in range(cell.get("cs", 1)):
                    covered[(r + dr, c + dc)] = True
            c += cell.get("cs", 1)
        lines.append(" & ".join(cells) + r" \\")
        if r == table["head"] - 1:
            lines.append(r"\midrule")
    lines += [r"\bottomrule", r"\end{tabular}"]
    return "\n".join(lines)


def figure_body(fig):
    """A small drawing: labelled boxes joined by arrows, and a bar chart with
    an axis; its words are part of the picture."""
    labels = fig["labels"]
    parts = [r"\begin{tikzpicture}[font=\sffamily\scriptsize,x=1cm,y=1cm]"]
    for k, lab in enumerate(labels[:3]):
        parts.append(rf"\node[draw,fill=blue!10,minimum width=1.4cm] (n{k}) at ({k * 2.2},1.6) {{{esc(lab)}}};")
        if k:
            parts.append(rf"\draw[->] (n{k - 1}) -- (n{k});")
    for k, lab in enumerate(labels[3:]):
        h = 0.3 + ((k * 37) % 10) / 10
        parts.append(rf"\fill[orange!70] ({k * 0.9},0) rectangle ({k * 0.9 + 0.6},{h:.2f});")
        parts.append(rf"\node[below] at ({k * 0.9 + 0.3},0) {{{esc(lab)}}};")
    parts.append(rf"\draw[->] (-0.2,0) -- ({max(1, len(labels) - 3) * 0.9 + 0.2},0);")
    parts.append(r"\end{tikzpicture}")
    return "\n".join(parts)


def band_body(b):
    text = esc(b["text"])
    if b.get("level"):
        text = r"\Large\bfseries " + text
    return (r"\par\noindent\colorbox{teal!70!black}{\parbox{\dimexpr\linewidth-2\fboxsep}{"
            r"\color{white}\strut " + text + r"\strut}}\par\medskip")


class Writer:
    def __init__(self, profile):
        self.p = profile
        self.top = None

    def heading(self, b):
        if self.p.plain_headings:
            font = r"\textbf" if b["level"] - self.top < 2 else r"\textit"
            return r"\par\medskip\noindent" + font + "{" + esc(b["text"]) + r"}\par\nopagebreak"
        cmd = ["section", "subsection", "subsubsection", "paragraph"][b["level"] - self.top]
        return "\\" + cmd + "*{" + esc(b["text"]) + "}"

    def block(self, b):
        k = b["k"]
        if k == "h":
            return self.heading(b)
        if k == "p":
            idx = "".join(r"\index{" + esc(t) + "}" for t in b.get("index", []))
            return _notes(b["text"], b.get("notes")) + idx + "\n"
        if k == "list":
            env = "enumerate" if b["ordered"] else "itemize"
            return (f"\\begin{{{env}}}\n" + "\n".join(r"\item " + esc(i) for i in b["items"])
                    + f"\n\\end{{{env}}}")
        if k == "dl":
            return ("\\begin{description}\n"
                    + "\n".join(r"\item[" + esc(t) + "] " + esc(d) for t, d in b["items"])
                    + "\n\\end{description}")
        if k == "code":
            return (r"{" + self.p.code_size + "\n\\begin{verbatim}\n" + "\n".join(b["lines"])
                    + "\n\\end{verbatim}\n}")
        if k == "table":
            return self.float_("table", b, table_body(b))
        if k == "figure":
            return self.float_("figure", b, figure_body(b))
        if k == "band":
            return band_body(b)
        if k == "box":
            return (r"\par\noindent\fbox{\begin{minipage}{\dimexpr\linewidth-2\fboxsep-2\fboxrule}"
                    + "\n" + "\n\n".join(self.block(x) for x in b["blocks"]) + "\n\\end{minipage}}\\par")
        if k == "field":
            return r"\noindent " + esc(b["label"]) + r" \hrulefill\par"
        if k == "choice":
            return (esc(b["question"]) + "\n\n"
                    + "\n\n".join(r"\noindent$\square$ " + esc(o) for o in b["options"]))
        if k == "index":
            return r"\printindex"
        if k == "slide":
            inner = "\n\n".join(self.block(x) for x in b["blocks"])
            return r"\begin{frame}{" + esc(b["title"]) + "}\n" + inner + "\n\\end{frame}"
        raise ValueError(f"LaTeX cannot draw {k!r} blocks")

    def float_(self, kind, b, body):
        wide = b.get("wide") and self.p.two_columns
        cap = ""
        if b.get("caption"):
            # In a strip the float's own caption command is not there.
            cap = ((r"\captionof{" + kind + "}{") if wide else r"\caption{") + esc(b["caption"]) + "}"
        inner = (cap + "\n" + body) if kind == "table" else (body + "\n" + cap)
        if wide:
            # In place across both columns: the reading order stays the description's.
            return r"\begin{strip}\centering" + "\n" + inner + "\n" + r"\end{strip}"
        return f"\\begin{{{kind}}}[{self.p.float_place}]\\centering\n" + inner + f"\n\\end{{{kind}}}"

    def front_matter(self, blocks):
        title = next(esc(b["text"]) for b in blocks if b["k"] == "title")
        authors = next((b["lines"] for b in blocks if b["k"] == "authors"), [])
        abstract = next((esc(b["text"]) for b in blocks if b["k"] == "abstract"), None)
        abstract = r"\begin{abstract}" + abstract + r"\end{abstract}" if abstract else ""
        if self.p.front == "elsarticle":
            people = "".join(r"\author{" + esc(a) + "}" for a in authors[:1])
            people += "".join(r"\address{" + esc(a) + "}" for a in authors[1:2])
            return (r"\begin{frontmatter}\title{" + title + "}" + people + abstract
                    + r"\end{frontmatter}")
        people = r"\author{" + r"\\ ".join(esc(a) for a in authors) + "}"
        if self.p.front == "beamer":
            return r"\title{" + title + "}" + people + r"\date{}\begin{frame}\titlepage\end{frame}"
        return r"\title{" + title + "}" + people + r"\date{}\maketitle" + abstract

    def document(self, desc):
        blocks = desc["blocks"]
        self.top = min((b["level"] for b in blocks if b["k"] == "h"), default=1)
        body = [self.block(b) for b in blocks if b["k"] not in ("title", "authors", "abstract")]
        if any(b["k"] == "title" for b in blocks):
            body.insert(0, self.front_matter(blocks))
        needs_index = any(b["k"] == "index" for b in blocks)
        pre = LATIN_FONTS if self.p.engine == "pdflatex" else ""
        return "\n".join([
            f"\\documentclass[{self.p.options}]{{{self.p.documentclass}}}", pre, BASE_PREAMBLE,
            self.p.preamble, r"\usepackage{makeidx}\makeindex" if needs_index else "",
            r"\begin{document}", "\n\n".join(body), r"\end{document}", ""])


def compile_tex(tex, out_pdf, engine="pdflatex", index=False):
    """Typesets `tex` into out_pdf; returns the index entries as printed
    ("term, 3, 7"). Fails loudly with the log's errors."""
    with tempfile.TemporaryDirectory(prefix="qv-tex-") as work:
        src = os.path.join(work, "doc.tex")
        with open(src, "w", encoding="utf-8") as f:
            f.write(tex)
        # nothing refers forward but the index: one run, or two with it
        for n in range(2 if index else 1):
            p = subprocess.run([engine, "-interaction=nonstopmode", "-halt-on-error", "doc.tex"],
                               cwd=work, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            if p.returncode != 0 or not os.path.exists(os.path.join(work, "doc.pdf")):
                log = p.stdout.decode("utf-8", "replace")
                errs = "\n".join(l for l in log.splitlines() if l.startswith("!"))[:2000]
                raise RuntimeError(f"{engine} failed for {out_pdf}:\n{errs or log[-2000:]}")
            if index and n == 0:
                subprocess.run(["makeindex", "-q", "doc.idx"], cwd=work, check=True)
        entries = read_ind(os.path.join(work, "doc.ind")) if index else []
        shutil.copy(os.path.join(work, "doc.pdf"), out_pdf)
    return entries


def read_ind(path):
    """Index entries of a makeindex .ind file, as printed: "term, 3, 7"."""
    entries = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"\s*\\item\s+(.*)$", line)
            if m:
                text = re.sub(r"\\[a-z]+\{\}|[{}]", "", m.group(1))
                text = text.replace(r"\textasciitilde", "~").replace("\\", "")
                entries.append(" ".join(text.split()))
    return entries


def render(desc, profile, out_dir):
    """desc -> OUT_DIR/ID__PROFILE.pdf and its truth."""
    token = _latin_runs.set(profile.latin_runs)
    try:
        tex = Writer(profile).document(desc)
    finally:
        _latin_runs.reset(token)
    out_pdf = os.path.join(out_dir, f"{desc['id']}__{profile.name}.pdf")
    os.makedirs(out_dir, exist_ok=True)
    index = any(b["k"] == "index" for b in desc["blocks"])
    entries = compile_tex(tex, out_pdf, profile.engine, index=index)
    with open(out_pdf[:-4] + ".tex", "w", encoding="utf-8") as f:
        f.write(tex)
    write_outputs(desc, profile.name, out_dir, truth_blocks(desc, profile.labels, entries))
