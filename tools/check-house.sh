#!/bin/sh
# The house rules of the widget code that a search can see, checked like the
# formatting (tools/test.sh runs both). Each rule prints its findings as
# file:line and the script fails when any rule has one:
#
#   sender-table     a handler that finds its sender by comparing it with its
#                    controls ("== sender"): the handler's closure carries
#                    what it needs instead;
#   error-box-catch  a catch of YException that shows an error box without a
#                    YOutOfMemory rethrow before it: use RunShowingFailures,
#                    or rethrow running out of memory first;
#   teardown         DeleteChildren(0) in a destructor: named children are
#                    YChild members, torn down by member order;
#   enum-cast        int32_t(Y...::...) outside the readers and writers of
#                    stored numbers (listed below): pass the enumeration;
#   flag-numbers     three or more constexpr one-bit numbers in a row (a bare
#                    flag group): make it a flag enumeration;
#   dynamic-cast     more dynamic_casts in a library's folder than its
#                    ceiling below: lower the ceiling when you remove one;
#   global-setter    a new process-wide setter (a free or static
#                    Set...Factory, Set...Hooks, Install...Hooks or void
#                    Use...) declared in a header: hand the service to the
#                    object that uses it (the product's editor services);
#                    the setters that remain are listed below, and one
#                    removed leaves the list.
#
#   tools/check-house.sh [root]    (root: the tree to check, the project's
#                                   by default)
set -eu
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
exec python3 - "$root" <<'PYTHON'
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
SOURCE_FOLDERS = ["framework", "gui", "plugin", "presets", "effect", "sdk"]

# Files that read or write numbers of stored files, hosts or the window
# system, where an enumeration becomes the number it is stored as.
ENUM_CAST_READERS = {
    "gui/window/x11/YX11Input.cpp",
    "plugin/core/YPluginConfiguration.cpp",
    "plugin/core/YAudioPluginParameters.cpp",
    "gui/widgets/YEdit.cpp",
    "gui/styles/YBaseStyleDescription.cpp",
    "gui/styleconfig/YStyleWizard.cpp",
}

# The most dynamic_casts a library's folder may hold.
DYNAMIC_CAST_CEILINGS = {
    "plugin/editors": 5,
    "gui/styles": 12,
    "plugin/presets": 7,
    "plugin/adapter": 6,
    "gui/control": 6,
    "sdk/aax": 5,
    "plugin/product": 1,
    "gui/widgets": 3,
    "gui/meters": 4,
    "gui/lists": 4,
    "gui/graphs/editors": 4,
    "plugin/modulation": 2,
    "gui/window": 1,
    "gui/window/x11": 2,
    "framework/platform": 3,
    "plugin/formats/aax": 1,
    "plugin/formats/vst3": 1,
    "plugin/formats/vst2": 1,
    "sdk/au": 1,
    "presets": 2,
    "gui/styleconfig": 1,
}

# The process-wide setters that remain; none may be added.
GLOBAL_SETTERS = set()


def sources(folders, with_tests=False):
    tops = folders + (["tests"] if with_tests else [])
    for top in tops:
        for path in sorted((root / top).rglob("*")):
            if path.suffix in (".cpp", ".h") and path.is_file():
                yield path, path.relative_to(root).as_posix()


def library_folder(relative):
    folder = pathlib.PurePosixPath(relative).parent
    while folder.parts and not (root / folder / "CMakeLists.txt").exists():
        folder = folder.parent
    return folder.as_posix()


findings = []


def find(rule, relative, line, text):
    findings.append(f"{rule}: {relative}:{line}: {text.strip()}")


def strip_comment(line):
    return line.split("//", 1)[0]


def check_sender_tables(relative, lines):
    for number, line in enumerate(lines, 1):
        code = strip_comment(line)
        if re.search(r"==\s*sender\b|\bsender\s*==", code):
            find("sender-table", relative, number, line)


def check_error_box_catches(relative, lines):
    for number, line in enumerate(lines, 1):
        if not re.search(r"catch\s*\(\s*const\s+YException\s*&", line):
            continue
        body = "".join(strip_comment(l) for l in lines[number:number + 6])
        if not re.search(r"ErrorBox|ShowFailureBox", body):
            continue
        before = "".join(strip_comment(l) for l in lines[max(0, number - 8):number - 1])
        if not re.search(r"catch\s*\(\s*const\s+YOutOfMemory\s*&\s*\)\s*\{[^}]*\bthrow\s*;", before):
            find("error-box-catch", relative, number, line)


DESTRUCTOR = re.compile(r"^\s*(?:[A-Za-z_][\w:<>]*::)?~\w+\s*\(\s*\)[^;]*$")


def check_teardown(relative, lines):
    depth, inside = 0, False
    for number, line in enumerate(lines, 1):
        code = strip_comment(line)
        if not inside and DESTRUCTOR.match(code):
            inside, depth = True, 0
        if inside:
            if "DeleteChildren(0)" in code:
                find("teardown", relative, number, line)
            depth += code.count("{") - code.count("}")
            if depth <= 0 and "}" in code:
                inside = False


def check_enum_casts(relative, lines):
    if relative in ENUM_CAST_READERS:
        return
    for number, line in enumerate(lines, 1):
        if re.search(r"\bint32_t\(Y\w*(?:::\w+)+\)", strip_comment(line)):
            find("enum-cast", relative, number, line)


ONE_BIT = re.compile(r"constexpr\s+[\w:]+\s+k\w+\s*=\s*(0x0*[1248]0*u?|1u?\s*<<\s*\d+)\s*;")


def check_flag_numbers(relative, lines):
    run = 0
    for number, line in enumerate(lines, 1):
        run = run + 1 if ONE_BIT.search(line) else 0
        if run == 3:
            find("flag-numbers", relative, number, line)


GLOBAL_SETTER = re.compile(
    r"^(?:static\s+|\s+static\s+)?(?:[\w:<>]+[*&]?\s+[*&]?)?"
    r"(Set\w*Factory|(?:Install|Set)\w*Hooks)\s*\(|^(?:\s*static\s+)?void\s+(Use[A-Z]\w*)\s*\(")


def check_global_setters(relative, lines):
    if not relative.endswith(".h"):
        return
    for number, line in enumerate(lines, 1):
        match = GLOBAL_SETTER.search(strip_comment(line))
        if not match:
            continue
        name = match.group(1) or match.group(2)
        # A member (indented, not static) belongs to its object.
        if line.startswith((" ", "\t")) and not re.match(r"\s+static\b", line):
            continue
        if name not in GLOBAL_SETTERS:
            find("global-setter", relative, number, line)


dynamic_casts = {}
for path, relative in sources(SOURCE_FOLDERS, with_tests=True):
    lines = path.read_text(errors="replace").splitlines()
    check_enum_casts(relative, lines)
    if relative.startswith("tests/"):
        continue
    check_sender_tables(relative, lines)
    check_error_box_catches(relative, lines)
    check_teardown(relative, lines)
    check_global_setters(relative, lines)
    if not relative.startswith("sdk/"):  # the platforms' own public numbers
        check_flag_numbers(relative, lines)
    count = sum(strip_comment(line).count("dynamic_cast<") for line in lines)
    if count:
        folder = library_folder(relative)
        dynamic_casts[folder] = dynamic_casts.get(folder, 0) + count

for folder, count in sorted(dynamic_casts.items()):
    ceiling = DYNAMIC_CAST_CEILINGS.get(folder, 0)
    if count > ceiling:
        findings.append(f"dynamic-cast: {folder}/: {count} dynamic_casts, ceiling {ceiling}")

for finding in findings:
    print(finding)
if findings:
    print(f"check-house: {len(findings)} breaches of the house rules (see tools/check-house.sh)", file=sys.stderr)
    sys.exit(1)
PYTHON
