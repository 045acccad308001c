#!/usr/bin/env python3
"""Fails unless the linked program lays out the functions a start runs (LIST,
one symbol a line) ahead of the rest of its code, right after the PLT, with
its read-only data outside the executable pages.

usage: check_startup_layout.py PROGRAM LIST
"""
import re
import subprocess
import sys

# The C runtime's own functions, which come before any of the program's.
RUNTIME = {"_start", "deregister_tm_clones", "register_tm_clones", "__do_global_dtors_aux", "frame_dummy"}


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def section_starts(program):
    starts = {}
    for line in run("readelf", "-SW", program).splitlines():
        m = re.match(r"^\s*\[\s*\d+\]\s+(\S+)\s+\S+\s+([0-9a-f]+)\s", line)
        if m:
            starts[m.group(1)] = int(m.group(2), 16)
    return starts


def misplaced_functions(program, listed, text):
    """The names of functions not listed that lie among the listed ones, and
    how many listed ones the program holds. An address a listed name shares
    (a constructor's two names) counts as listed."""
    names_at = {}
    for line in run("nm", "--defined-only", program).splitlines():
        fields = line.split()
        if len(fields) == 3 and fields[1] in "tTwW" and int(fields[0], 16) >= text:
            names_at.setdefault(int(fields[0], 16), set()).add(fields[2])
    first = {address for address, names in names_at.items() if names & listed}
    if not first:
        return [], 0
    last = max(first)
    misplaced = sorted(" ".join(sorted(names)) for address, names in names_at.items()
                       if address < last and address not in first and not names <= RUNTIME)
    found = sum(len(names & listed) for names in names_at.values())
    return misplaced, found


def rodata_executable(program):
    """Whether any segment holding .rodata is executable (None: no .rodata)."""
    text = run("readelf", "-lW", program)
    headers, mapping = text.split("Section to Segment mapping:")
    executable = [" E 0x" in line for line in headers.splitlines() if re.match(r"^\s+[A-Z_]+\s+0x", line)]
    holders = [int(line.split()[0]) for line in mapping.splitlines()
               if re.match(r"^\s+\d+\s", line) and re.search(r"\s\.rodata(\s|$)", line)]
    return any(executable[i] for i in holders) if holders else None


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    program, list_path = sys.argv[1:]
    with open(list_path, encoding="utf-8") as f:
        listed = {line.strip() for line in f if line.strip() and not line.startswith("#")}
    failures = []
    starts = section_starts(program)
    if ".plt" not in starts or ".text" not in starts or starts[".plt"] > starts[".text"]:
        failures.append("the PLT does not come before the code")
    misplaced, found = misplaced_functions(program, listed, starts.get(".text", 0))
    if misplaced:
        failures.append("functions not run at start lie among those that are: " + ", ".join(misplaced[:20]))
    if found < 100:
        failures.append(f"only {found} of the listed functions are in the program: is the list its own?")
    if rodata_executable(program) is not False:
        failures.append("the read-only data lies in an executable segment, or is missing")
    for failure in failures:
        print(failure, file=sys.stderr)
    if failures:
        sys.exit(1)
    print(f"{found} start-up functions lead the code, after the PLT; read-only data not executable")


main()
