"""Renders a document description as a Texinfo manual and typesets it with
texi2pdf: a title page, a table of contents, numbered chapters, paragraphs
marked by their first-line indent, tables of terms, examples, multitables,
footnotes and a printed two-column index."""
import os
import re
import subprocess
import tempfile

from describe import truth_blocks, write_outputs

COMMANDS = {2: "@chapter", 3: "@section", 4: "@subsection", 5: "@subsubsection"}


def esc(s):
    return s.replace("@", "@@").replace("{", "@{").replace("}", "@}")


def heading_text(b):
    """The heading's own words: texinfo prints the number itself."""
    return re.sub(r"^\d+(\.\d+)*\s+", "", b["text"])


def block(b):
    k = b["k"]
    if k == "h":
        return f"{COMMANDS[b['level']]} {esc(heading_text(b))}"
    if k == "p":
        idx = "".join(f"@cindex {esc(t)}\n" for t in b.get("index", []))
        text, out, last = b["text"], [], 0
        for at, note in sorted(b.get("notes") or []):
            out.append(esc(text[last:at]) + "@footnote{" + esc(note) + "}")
            last = at
        out.append(esc(text[last:]))
        return idx + "".join(out)
    if k == "list":
        env = "@enumerate" if b["ordered"] else "@itemize @bullet"
        return env + "\n" + "\n".join("@item\n" + esc(i) for i in b["items"]) + "\n@end " + env.split()[0][1:]
    if k == "dl":
        return "@table @code\n" + "\n".join(f"@item {esc(t)}\n{esc(d)}" for t, d in b["items"]) + "\n@end table"
    if k == "code":
        return "@example\n" + "\n".join(esc(line) for line in b["lines"]) + "\n@end example"
    if k == "table":
        fracs = " ".join(f"{1 / len(b['align']):.2f}" for _ in b["align"])
        rows = []
        for r, row in enumerate(b["rows"]):
            cmd = "@headitem" if r < b["head"] else "@item"
            rows.append(cmd + " " + " @tab ".join(esc(c["t"]) for c in row))
        return f"@multitable @columnfractions {fracs}\n" + "\n".join(rows) + "\n@end multitable"
    if k == "index":
        return "@unnumbered Index\n\n@printindex cp"
    raise ValueError(f"texinfo cannot draw {k!r} blocks")


def document(desc):
    title = next(b["text"] for b in desc["blocks"] if b["k"] == "title")
    authors = next((b["lines"] for b in desc["blocks"] if b["k"] == "authors"), [])
    body = "\n\n".join(block(b) for b in desc["blocks"] if b["k"] not in ("title", "authors"))
    return (f"\\input texinfo\n@setfilename {desc['id']}.info\n@settitle {esc(title)}\n\n"
            f"@titlepage\n@title {esc(title)}\n" + "".join(f"@author {esc(a)}\n" for a in authors)
            + "@end titlepage\n\n@contents\n\n" + body + "\n\n@bye\n")


def read_index(path):
    """Entries of texinfo's sorted index file, as printed: "term 3"."""
    entries = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = re.match(r"\\entry\{(.*)\}\{(\d+)\}", line)
            if m:
                text = re.sub(r"@(.)", r"\1", m.group(1))
                entries.append(f"{text} {m.group(2)}")
    return entries


def render(desc, out_dir, producer="texinfo"):
    os.makedirs(out_dir, exist_ok=True)
    out_pdf = os.path.join(out_dir, f"{desc['id']}__{producer}.pdf")
    with tempfile.TemporaryDirectory(prefix="qv-texi-") as work:
        with open(os.path.join(work, "doc.texi"), "w", encoding="utf-8") as f:
            f.write(document(desc))
        p = subprocess.run(["texi2pdf", "--batch", "--quiet", "doc.texi"], cwd=work,
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        if p.returncode != 0 or not os.path.exists(os.path.join(work, "doc.pdf")):
            raise RuntimeError(f"texi2pdf failed for {out_pdf}:\n{p.stdout.decode(errors='replace')[-2000:]}")
        entries = read_index(os.path.join(work, "doc.cps")) if os.path.exists(os.path.join(work, "doc.cps")) else []
        os.replace(os.path.join(work, "doc.pdf"), out_pdf)
    write_outputs(desc, producer, out_dir, truth_blocks(desc, index_entries=entries))
