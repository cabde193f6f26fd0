"""The resources of each Windows program, read back from its file: a manifest that makes it
aware of each monitor's pixels, of long paths and of UTF-8 and gives it today's common
controls on every Windows it names; the version under the name the player sees; the game's
icon at the sizes the shell asks for; and no link time in the header.
    python3 program_resources_test.py VERSION LINK_TIME PROGRAM.exe=FILE...
LINK_TIME is the time the header must give: 0 as linked, the last commit's once packaged. A
FILE ending in -setup.exe is an installer, whose manifest and header are NSIS's.
"""
import sys
import xml.etree.ElementTree as ElementTree

from pe_resources import Program, png_size

SETTINGS_2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
SETTINGS_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"
SETTINGS_2019 = "{http://schemas.microsoft.com/SMI/2019/WindowsSettings}"
COMPATIBILITY = "{urn:schemas-microsoft-com:compatibility.v1}"
ASSEMBLY = "{urn:schemas-microsoft-com:asm.v1}"
WINDOWS_10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
WINDOWS_7 = "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"
ICON_SIZES = {16, 24, 32, 48, 256}


def text_of(manifest, tag):
    element = manifest.find(f".//{tag}")
    return None if element is None else element.text.strip()


def manifest_faults(text):
    if text is None:
        return ["no manifest, or more than one"]
    manifest = ElementTree.fromstring(text)
    faults = []
    awareness = text_of(manifest, SETTINGS_2016 + "dpiAwareness") or ""
    if awareness.split(",")[0].strip() != "PerMonitorV2":
        faults.append(f"DPI awareness '{awareness}', not PerMonitorV2 first")
    if text_of(manifest, SETTINGS_2005 + "dpiAware") != "true/pm":
        faults.append("no per-monitor dpiAware for the systems before Windows 10")
    if text_of(manifest, SETTINGS_2016 + "longPathAware") != "true":
        faults.append("not aware of long paths")
    if text_of(manifest, SETTINGS_2019 + "activeCodePage") != "UTF-8":
        faults.append("the active code page is not UTF-8")
    systems = {element.get("Id") for element in manifest.iter(COMPATIBILITY + "supportedOS")}
    for system, name in ((WINDOWS_10, "Windows 10"), (WINDOWS_7, "Windows 7")):
        if system not in systems:
            faults.append(f"{name} is not among the supported systems")
    controls = [element for element in manifest.iter(ASSEMBLY + "assemblyIdentity")
                if element.get("name") == "Microsoft.Windows.Common-Controls"]
    if not controls or controls[0].get("version") != "6.0.0.0":
        faults.append("no dependency on the common controls 6")
    return faults


def setup_manifest_faults(text):
    """The setup's manifest is NSIS's: its dialogs follow the system's scale, not each
    monitor's, as Windows draws dialogs that do not redo their layout at a change of scale."""
    if text is None:
        return ["no manifest, or more than one"]
    manifest = ElementTree.fromstring(text)
    faults = []
    if (text_of(manifest, SETTINGS_2005 + "dpiAware") or "").lower() != "true":
        faults.append("the setup is not aware of the display's scale")
    if text_of(manifest, SETTINGS_2016 + "longPathAware") != "true":
        faults.append("the setup is not aware of long paths")
    systems = {element.get("Id") for element in manifest.iter(COMPATIBILITY + "supportedOS")}
    if WINDOWS_10 not in systems:
        faults.append("Windows 10 is not among the setup's supported systems")
    return faults


def faults_of(path, file, version, link_time):
    program = Program(path)
    setup = file.endswith("-setup.exe")
    faults = (setup_manifest_faults if setup else manifest_faults)(program.manifest())
    strings = program.version_strings()
    for key, expected in (("FileVersion", version), ("ProductVersion", version),
                          ("OriginalFilename", file), ("ProductName", "VORKADEL")):
        if strings.get(key) != expected:
            faults.append(f"version's {key} is {strings.get(key)!r}, not {expected!r}")
    for key in ("CompanyName", "FileDescription", "LegalCopyright"):
        if not strings.get(key):
            faults.append(f"no {key} in the version")
    icons = {}
    for width, height, picture in program.icons():
        if png_size(picture) != (width, height):
            faults.append(f"the {width}x{height} icon's picture is {png_size(picture)}")
        icons[width] = picture
    if not ICON_SIZES <= icons.keys():
        faults.append(f"icons of {sorted(icons)}, not all of {sorted(ICON_SIZES)}")
    if program.timestamp != link_time and not setup:
        faults.append(f"the header's time is {program.timestamp}, not {link_time}")
    return faults


def main():
    version, link_time, programs = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    failed = False
    for program in programs:
        path, file = program.rsplit("=", 1)
        for fault in faults_of(path, file, version, link_time):
            print(f"FAIL: {file}: {fault}")
            failed = True
    if failed:
        sys.exit(1)
    print(f"PASS: manifest, version and icon in {len(programs)} programs")


if __name__ == "__main__":
    main()
