#!/usr/bin/env python3
"""Draws the stand-in PNG files of the image providers.

The widget layer names its pictures but ships no artwork of its own, so every name gets a simple
picture of the right size: a square in a colour of its own (taken from the file name), the first
letter of the name in white, a yellow frame for the active state. The placeholders for missing
images are a red cross on white.

Run once from the repository root; the PNG files are committed and embedded by the build:

    python3 tools/images/draw_stand_in_images.py
"""

import os
import struct
import sys
import zlib

# Widget-layer sets and their size/state suffixes.
WIDGET_SETS = """
About LA LN SA SN; Accept LA LN SA SN; ActiveCyan LA LN MN SA; ActiveEmpty MN;
ActiveGreen LA LN MN SA SN; ArrayElement MN; Array MN; ArrowDown LA LN SA SN;
ArrowLeft LA LN SA SN; ArrowRight LA LN SA SN; ArrowUp LA LN SA SN; BackupSettings LA LN SA SN;
BetaVersion CN; BreakPoint LA LN MN SA SN; BusyGreen MN SN; BusyOrange MN SN; BusyYellow MN SN;
Calculator MN; CalibrationFileIcon CN LA LN MN SA SN; Camera LA LN MN SA SN XN; Cancel LA LN SA SN;
ControlPanel LA LN SA SN XN; ConvertMenu LA LN SA SN; Convert LA LN SA SN; Copy LA LN MN SA SN;
Critical HN MN; Cut LA LN SA SN; DeleteAll LA LN SA SN; DeleteLast LA LN SA SN; Delete LA LN SA SN;
DropDownMenu LA LN SA SN; Empty MN SN; ExclamationRed MN; Exclamation HN LA LN MN SA SN;
Explode LA LN SA SN; ExportSelection LA LN SA SN; ExportSettings LA LN SA SN XN; Export LA LN SA SN;
FailureOrange MN SN; FailureRed MN SN; FailureYellow MN SN; Fatal HN MN; First LA LN SA SN;
Grid0 LA LN SA SN; Grid1 LA LN SA SN; Grid2 LA LN SA SN; GridMenu LA LN SA SN; Import LA LN SA SN;
Info HN MN; InvalidReference EN; Last LA LN SA SN; LockSetting LA LN SA SN; Loop SN;
Magnify LA LN SA SN; Map LA LN MN SA SN; MultipleLinks EN; NewMenu LA LN SA SN; New LA LN SA SN;
NoGrid LA LN SA SN; NotApplicable MN SN; OkBlue MN SN; OkGreen LA LN MN SA SN; OkYellow MN SN;
OneStep LA LN SA SN; OpenSettings LA LN SA SN; Open LA LN MN SA SN; Options LA LN SA SN XN;
Output SA SN; Paperclip MN; Paste LA LN SA SN; Pause LA LN SA SN; PlusGreen LA LN MN SA SN;
PrintPreview LA LN SA SN; Print LA LN SA SN; Probe LA LN MN SA SN XN;
ProgramFileIcon CN LA LN MN SA SN; ProtectEmpty MN; Protect LA LN MN SA SN; QuestionBlue MN;
Question HN; Quit LA LN MN SA SN; RecoverSettings LA LN SA SN XN; RecycleBin MN; Redo LA LN SA SN;
Refresh LA LN MN SA SN; Reset LA LN SA SN; Restore CN LA LN SA SN XN; RotateYccw LA LN SA SN;
RotateYcw LA LN SA SN; RotationMode LA LN SA SN; RunSelection LA LN SA SN; Run LA LN SA SN;
Save LA LN MN SA SN; SelectionMode LA LN SA SN; SettingsFileIcon CN LA LN MN SA SN; Setup XN;
SingleLink EN; StepOver LA LN SA SN; Stop LA LN SA SN; SystemInformation CN LA LN SA SN XN;
Text LA LN MN SA SN; TranslationMode LA LN SA SN; Undo LA LN SA SN; UsbCamera LA LN SA SN XN;
ValidReference EN; Validate LA LN MN SA SN; Waiting MN; WhatsThis LA LN SA SN;
WizardImageFinish CN; Wizard LA LN SA SN XN; WriteToFile LA LN SA SN; XBlue WN; XRed WN; YBlue WN;
YGreen WN; ZBlue WN; ZeroLinks EN; ZoomInOutMode LA LN SA SN; Zoom LA LN SA SN
"""

# Settings-and-log-views sets.
VIEW_SETS = """
ErrorLog LA LN SA SN XN; Language LA LN SA SN XN; LicenseAgreement LA LN SA SN XN;
ModifyLinks LA LN SA SN XN
"""

# Pixel sizes by size letter (width, height).
SIZES = {"S": (20, 20), "M": (20, 20), "L": (32, 32), "X": (32, 32), "H": (48, 48), "E": (17, 17),
         "W": (32, 32), "C": (128, 64)}
# Banner-like natural-size pictures are lower.
NATURAL_HEIGHTS = {"BetaVersion": 28}
PLACEHOLDER_SIZES = {"C": (128, 128), "E": (17, 16), "H": (48, 48), "L": (32, 32), "M": (20, 20),
                     "S": (20, 20), "T": (9, 8), "W": (45, 44), "X": (32, 32)}

# A 5 x 7 font of the capital letters, rows top to bottom, "#" for ink.
FONT = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "G": [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "I": [".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "J": ["..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "Q": [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    "Z": ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
}


def parse_sets(text):
    sets = []
    for item in text.replace("\n", " ").split(";"):
        words = item.split()
        if words:
            sets.append((words[0], words[1:]))
    return sets


def png_bytes(width, height, pixels):
    """An RGBA PNG of rows of (r, g, b, a) tuples."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def colour_of(text):
    """A mid-dark colour of its own for each file name."""
    h = zlib.crc32(text.encode("ascii")) & 0xFFFFFFFF
    return (40 + (h & 0x7F), 40 + ((h >> 8) & 0x7F), 40 + ((h >> 16) & 0x7F), 255)


def draw_picture(name, suffix, width, height):
    fill = colour_of(name + "_" + suffix)
    border = tuple(c // 2 for c in fill[:3]) + (255,)
    highlight = (255, 220, 0, 255)
    white = (255, 255, 255, 255)
    active = suffix[1] == "A"
    pixels = [[fill] * width for _ in range(height)]
    for y in range(height):
        for x in range(width):
            edge = x == 0 or y == 0 or x == width - 1 or y == height - 1
            inner_edge = x == 1 or y == 1 or x == width - 2 or y == height - 2
            if edge:
                pixels[y][x] = border
            elif active and inner_edge:
                pixels[y][x] = highlight
    glyph = FONT.get(name[0].upper())
    if glyph:
        scale = max(1, min((width - 4) // 6, (height - 4) // 8))
        left = (width - 5 * scale) // 2
        top = (height - 7 * scale) // 2
        for gy, line in enumerate(glyph):
            for gx, cell in enumerate(line):
                if cell != "#":
                    continue
                for dy in range(scale):
                    for dx in range(scale):
                        x, y = left + gx * scale + dx, top + gy * scale + dy
                        if 0 <= x < width and 0 <= y < height:
                            pixels[y][x] = white
    return png_bytes(width, height, pixels)


def draw_placeholder(suffix, width, height):
    white = (255, 255, 255, 255)
    red = (200, 0, 0, 255)
    grey = (128, 128, 128, 255)
    pixels = [[white] * width for _ in range(height)]
    for y in range(height):
        for x in range(width):
            if x == 0 or y == 0 or x == width - 1 or y == height - 1:
                pixels[y][x] = grey
    # A cross from corner to corner, one pixel thick per column.
    for x in range(width):
        y1 = (x * (height - 1)) // max(1, width - 1)
        pixels[y1][x] = red
        pixels[height - 1 - y1][x] = red
    if suffix[1] == "A":
        pixels[height // 2][width // 2] = grey
    return png_bytes(width, height, pixels)


def write(folder, file_name, data):
    with open(os.path.join(folder, file_name), "wb") as out:
        out.write(data)


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    widgets = os.path.join(root, "resources", "ui", "qt", "images")
    placeholders = os.path.join(root, "resources", "ui", "qt", "placeholders")
    views = os.path.join(root, "resources", "ui", "qt", "base", "images")
    for folder in (widgets, placeholders, views):
        os.makedirs(folder, exist_ok=True)
        for old in os.listdir(folder):
            if old.endswith(".png"):
                os.remove(os.path.join(folder, old))

    counts = {}
    for folder, sets in ((widgets, parse_sets(WIDGET_SETS)), (views, parse_sets(VIEW_SETS))):
        for name, suffixes in sets:
            for suffix in suffixes:
                width, height = SIZES[suffix[0]]
                if suffix[0] == "C":
                    height = NATURAL_HEIGHTS.get(name, height)
                write(folder, "%s_%s.png" % (name, suffix), draw_picture(name, suffix, width, height))
                counts[folder] = counts.get(folder, 0) + 1
        counts[folder + " sets"] = len(sets)
    for letter, (width, height) in sorted(PLACEHOLDER_SIZES.items()):
        for state in "AN":
            suffix = letter + state
            write(placeholders, "Missing_%s.png" % suffix, draw_placeholder(suffix, width, height))
            counts[placeholders] = counts.get(placeholders, 0) + 1

    expected = {widgets: 408, widgets + " sets": 119, placeholders: 18, views: 20}
    for key, value in expected.items():
        if counts.get(key) != value:
            sys.exit("%s: %d instead of %d" % (key, counts.get(key, 0), value))


if __name__ == "__main__":
    main()
