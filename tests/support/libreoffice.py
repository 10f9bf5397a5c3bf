"""A sheet of formulas worked out by LibreOffice Calc, headless, for tests
that compare DayKit with a real spreadsheet.

    from libreoffice import calculate
    calculate([["COM.MICROSOFT.NETWORKDAYS.INTL(45292;45296;1)"]])   # [["5"]]

Each row of formulas (OpenFormula syntax, ';' between arguments, without the
leading '=') becomes a row of the sheet; the answer is each cell's text as
LibreOffice writes it to CSV: a number, a date in the cell's default format
(multiply a date by 1 for its serial), or an error such as "#VALUE!" or
"Err:502". Every run has a user profile of its own, so runs may overlap."""

import csv
import html
import shutil
import subprocess
import tempfile
from pathlib import Path

_HEAD = ('<?xml version="1.0" encoding="UTF-8"?>\n'
         '<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"'
         ' xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"'
         ' xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2" office:version="1.2"'
         ' office:mimetype="application/vnd.oasis.opendocument.spreadsheet">'
         '<office:body><office:spreadsheet><table:table table:name="cases">\n')
_TAIL = '</table:table></office:spreadsheet></office:body></office:document>\n'


SKIPPED = 77  # the exit status CTest counts as a skipped test (SKIP_RETURN_CODE)


def soffice() -> str | None:
    """The soffice program on PATH, or None."""
    return shutil.which("soffice")


def missing() -> bool:
    """Whether soffice is not installed, which it then says: a test exits
    SKIPPED after it."""
    if soffice() is not None:
        return False
    print("soffice is not installed (Debian: libreoffice-calc-nogui): skipped")
    return True


def _cell(formula: str) -> str:
    return f'<table:table-cell table:formula="of:={html.escape(formula)}"/>'


def calculate(rows: list[list[str]], timeout: float = 600) -> list[list[str]]:
    """Every formula's result, row by row. Raises RuntimeError when LibreOffice
    fails or answers a different number of rows."""
    program = soffice()
    if program is None:
        raise RuntimeError("soffice is not installed (Debian: libreoffice-calc-nogui)")
    with tempfile.TemporaryDirectory(prefix="daykit-calc-") as work:
        folder = Path(work)
        sheet = folder / "cases.fods"
        with sheet.open("w", encoding="utf-8") as out:
            out.write(_HEAD)
            for row in rows:
                out.write("<table:table-row>" + "".join(_cell(f) for f in row) +
                          "</table:table-row>\n")
            out.write(_TAIL)
        done = subprocess.run(
            [program, f"-env:UserInstallation={(folder / 'profile').as_uri()}", "--headless",
             "--norestore", "--convert-to", "csv", "--outdir", str(folder), str(sheet)],
            stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=timeout)
        answers = folder / "cases.csv"
        if done.returncode != 0 or not answers.exists():
            raise RuntimeError(f"soffice exited with {done.returncode}: {done.stderr.strip()}")
        with answers.open(newline="", encoding="utf-8") as text:
            results = list(csv.reader(text))
    if len(results) != len(rows):
        raise RuntimeError(f"LibreOffice answered {len(results)} rows of {len(rows)}")
    return results
