"""Prints documents with LibreOffice, many files per start (a start takes
seconds), each call with a profile of its own so that calls can run side by
side. Fails loudly when LibreOffice is missing or a file did not print."""
import os
import shutil
import subprocess
import tempfile

PDF_TAGGED = 'pdf:{filter}:{{"UseTaggedPDF":{{"type":"boolean","value":"true"}}}}'
PDF_PLAIN = 'pdf:{filter}:{{"UseTaggedPDF":{{"type":"boolean","value":"false"}}}}'


def convert(sources, out_dir, target):
    """Converts every source into out_dir; target is "pdf", "tagged-pdf",
    or another format's extension ("docx"). Returns the output paths."""
    exe = shutil.which("soffice")
    if not exe:
        raise RuntimeError("LibreOffice (soffice) is not installed")
    sources = [os.path.abspath(s) for s in sources]
    ext = "pdf" if target.endswith("pdf") else target
    if target.endswith("pdf"):
        is_impress = sources[0].endswith((".fodp", ".odp", ".pptx"))
        flt = "impress_pdf_Export" if is_impress else "writer_pdf_Export"
        arg = (PDF_TAGGED if target == "tagged-pdf" else PDF_PLAIN).format(filter=flt)
    else:
        arg = target
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="qv-lo-") as profile:
        p = subprocess.run([exe, f"-env:UserInstallation=file://{profile}", "--headless", "--norestore",
                            "--convert-to", arg, "--outdir", out_dir] + sources,
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=1800)
    outs = [os.path.join(out_dir, os.path.splitext(os.path.basename(s))[0] + "." + ext) for s in sources]
    missing = [o for o in outs if not os.path.exists(o)]
    if missing:
        raise RuntimeError(f"LibreOffice did not write {missing}:\n{p.stdout.decode(errors='replace')[-2000:]}")
    return outs
