#!/usr/bin/env python3
"""tools/check-house.sh passes a clean tree and finds a planted breach of
each of its rules, each in the file and line where it was planted."""

import pathlib
import subprocess
import sys
import tempfile

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "tools" / "check-house.sh"

CLEAN = """\
YPlanted::~YPlanted()
{
    DeleteChildren(1);
}
void YPlanted::OnClick(int32_t row)
{
    RunShowingFailures(this, [&] { Open(row); });
}
"""

BREACHES = [
    ("sender-table", "void YPlanted::OnSwitch(const YOnNotifyParams& params)\n{\n    if (box_ == sender)\n        Flip();\n}\n"),
    ("error-box-catch", "void YPlanted::Save()\n{\n    try\n    {\n        Write();\n    }\n"
                        "    catch (const YException& failure)\n    {\n        ShowErrorBox(failure.GetMessage());\n    }\n}\n"),
    ("teardown", "YPlanted::~YPlanted()\n{\n    DeleteChildren(0);\n}\n"),
    ("flag-numbers", "static constexpr uint8_t kA = 0x01;\nstatic constexpr uint8_t kB = 0x02;\n"
                     "static constexpr uint8_t kC = 0x04;\n"),
    ("dynamic-cast", "auto* window = dynamic_cast<YWindow*>(control);\n"),
    ("enum-cast", "const int32_t cursor = int32_t(YStdCursor::Move);\n"),
    ("global-setter", "void SetPlantedFactory(YPlantedFactory factory) noexcept;\n"),
    ("global-setter", "class YPlanted\n{\n    static void InstallPlantedHooks(const YHooks& hooks);\n};\n"),
    ("global-setter", "void UsePlantedServices() noexcept;\n"),
    ("global-setter", "void SetPlantedHooks(const YPlantedHooks& hooks) noexcept;\n"),
]

# Headers that declare no process-wide setter: a member's own setters and a
# getter named Use.
CLEAN_HEADER = """\
class YPlanted
{
public:
    void UsePresetManager(std::unique_ptr<YObject> presets);
    void SetCellFactory(YCellFactory factory);
    void SetPresetServices(const YPresetServices& services) noexcept;
};
FT_LibraryRec_* UsePlantedLibrary() noexcept;
"""


def run(root):
    result = subprocess.run([str(SCRIPT), str(root)], capture_output=True, text=True)
    return result.returncode, result.stdout


def tree(files):
    root = pathlib.Path(tempfile.mkdtemp())
    (root / "gui" / "planted").mkdir(parents=True)
    (root / "gui" / "planted" / "CMakeLists.txt").write_text("")
    (root / "tests").mkdir()
    for relative, text in files.items():
        (root / relative).write_text(text)
    return root


def main():
    failures = []
    code, output = run(tree({"gui/planted/YPlanted.cpp": CLEAN, "gui/planted/YPlanted.h": CLEAN_HEADER}))
    if code != 0 or output:
        failures.append(f"a clean tree fails: {code}\n{output}")
    for rule, text in BREACHES:
        folder = "tests" if rule == "enum-cast" else "gui/planted"
        name = "YPlanted.h" if rule == "global-setter" else "YPlanted.cpp"
        code, output = run(tree({f"{folder}/{name}": text}))
        expected = f"{rule}: {folder}/" if rule == "dynamic-cast" else f"{rule}: {folder}/{name}:"
        if code == 0 or expected not in output:
            failures.append(f"{rule}: not found ({code})\n{output}")
    for failure in failures:
        print(failure)
    print(f"{len(BREACHES) + 1 - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
