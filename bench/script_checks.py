"""Direction and language of an EPUB against its truth, for bench/quality.py:
whether the book's language (the package's dc:language) is the truth's
`lang` (by primary subtag), and the share of right-to-left blocks that say
dir="rtl" themselves (an inherited direction or dir="auto" does not count;
the navigation document is left out, as the scorer leaves it out)."""
import unicodedata
import zipfile
from pathlib import PurePosixPath

from lxml import etree

# Elements that hold a block's text, not other blocks.
TEXT_BLOCKS = {"p", "h1", "h2", "h3", "h4", "h5", "h6", "li", "dt", "dd", "td", "th",
               "caption", "figcaption", "pre"}


def _local(tag):
    return tag.rsplit("}", 1)[-1] if isinstance(tag, str) else ""


def _primary(tag):
    return (tag or "").replace("_", "-").split("-")[0].lower()


def runs_right_to_left(text):
    """Most of the strong letters are right to left."""
    rtl = ltr = 0
    for c in text:
        d = unicodedata.bidirectional(c)
        if d in ("R", "AL"):
            rtl += 1
        elif d == "L":
            ltr += 1
    return rtl > ltr


def _own_text(el):
    """The element's text without that of nested text blocks."""
    parts = [el.text or ""]
    for child in el:
        if _local(child.tag) not in TEXT_BLOCKS:
            parts.append(_own_text(child))
        parts.append(child.tail or "")
    return "".join(parts)


def check(epub_path, truth_lang):
    """{"lang_ok": 1.0/0.0 or None without a truth language,
        "rtl_dir": share of right-to-left blocks with dir="rtl", or None}"""
    out = {"lang_ok": None, "rtl_dir": None}
    with zipfile.ZipFile(epub_path) as z:
        container = etree.fromstring(z.read("META-INF/container.xml"))
        rootfile = next(e for e in container.iter() if _local(e.tag) == "rootfile").get("full-path")
        opf = etree.fromstring(z.read(rootfile))
        language = next((e.text for e in opf.iter() if _local(e.tag) == "language"), "")
        if truth_lang:
            out["lang_ok"] = float(_primary(language) == _primary(truth_lang))
        base = PurePosixPath(rootfile).parent
        rtl_blocks = with_dir = 0
        for item in opf.iter():
            if (_local(item.tag) != "item" or item.get("media-type") != "application/xhtml+xml"
                    or "nav" in (item.get("properties") or "").split()):
                continue
            root = etree.fromstring(z.read(str(base / item.get("href"))))
            for el in root.iter():
                if _local(el.tag) in TEXT_BLOCKS and runs_right_to_left(_own_text(el)):
                    rtl_blocks += 1
                    with_dir += el.get("dir") == "rtl"
        if rtl_blocks:
            out["rtl_dir"] = with_dir / rtl_blocks
    return out
