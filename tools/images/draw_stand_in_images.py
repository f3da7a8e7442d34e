#!/usr/bin/python3
"""Renders the PNG files of the image providers.

The widget layer names its pictures but ships no artwork of its own. Each name stands in with an
icon of a desktop icon set, scaled to the size its suffix asks for: the message-box pictures
(information, warning, critical, question) are Qt's own standard icons of its Windows style
(LGPL-3, drawn at 32 pixels and centred on larger pictures, as Windows shows them), every other
one an icon of the GNOME Adwaita theme's full-colour set (Debian package adwaita-icon-theme;
LGPL-3 or CC-BY-SA-3.0, attribution "GNOME Project"). The theme's pale grey action icons are
darkened to read on a light window; colour variants of one picture (OkGreen, OkBlue, ...) are
the same icon turned to their hue. The active state ("A") is the normal picture a little
brighter. The placeholders for missing images are the theme's "image-missing".

It needs Debian's python3 with python3-pil, python3-pyqt5 and adwaita-icon-theme
(`scripts/install-deps.sh --images` installs them). Run it from the repository root when a name
or its icon changes; the PNG files are committed, so a build never depends on the icons
installed on its machine:

    tools/images/draw_stand_in_images.py
"""

import io
import os
import sys

# Qt draws its standard icons without a display.
os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")
try:
    from PIL import Image, ImageEnhance
    from PyQt5.QtCore import QBuffer, QByteArray, QIODevice
    from PyQt5.QtGui import QImage
    from PyQt5.QtWidgets import QApplication, QStyle, QStyleFactory
except ImportError as error:
    sys.exit("%s: apt-get install python3-pil python3-pyqt5 (or run scripts/install-deps.sh --images)" % error)

THEME = "/usr/share/icons/Adwaita"
# The theme's folders of full-colour icons; "legacy" holds the action and status icons.
CONTEXTS = ("legacy", "places", "mimetypes", "devices", "emblems", "status")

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


# Picture name: (theme icon, hue in degrees to turn it to, or None to keep its colours).
ICONS = {
    "About": ("help-about", None), "Accept": ("emblem-default", None),
    "ActiveCyan": ("user-available", 185), "ActiveEmpty": ("user-offline", None),
    "ActiveGreen": ("user-available", None), "ArrayElement": ("text-x-generic", None),
    "Array": ("x-office-spreadsheet", None), "ArrowDown": ("go-down", None),
    "ArrowLeft": ("go-previous", None), "ArrowRight": ("go-next", None), "ArrowUp": ("go-up", None),
    "BackupSettings": ("drive-harddisk", None), "BetaVersion": ("emblem-important", None),
    "BreakPoint": ("media-record", None), "BusyGreen": ("appointment-soon", 110),
    "BusyOrange": ("appointment-soon", 30), "BusyYellow": ("appointment-soon", 55),
    "Calculator": ("accessories-calculator", None), "CalibrationFileIcon": ("x-office-spreadsheet-template", None),
    "Camera": ("camera-photo", None), "Cancel": ("process-stop", None),
    "ControlPanel": ("preferences-system", None), "ConvertMenu": ("object-flip-horizontal", None),
    "Convert": ("object-flip-horizontal", None), "Copy": ("edit-copy", None), "Critical": ("qt:critical", None),
    "Cut": ("edit-cut", None), "DeleteAll": ("edit-clear-all", None), "DeleteLast": ("edit-clear", None),
    "Delete": ("edit-delete", None), "DropDownMenu": ("view-sort-descending", None), "Empty": (None, None),
    "ExclamationRed": ("emblem-important", None), "Exclamation": ("qt:warning", None),
    "Explode": ("view-fullscreen", None), "ExportSelection": ("edit-select-all", None),
    "ExportSettings": ("document-send", None), "Export": ("document-send", None),
    "FailureOrange": ("dialog-warning", 28), "FailureRed": ("dialog-error", None),
    "FailureYellow": ("dialog-warning", None), "Fatal": ("process-stop", None), "First": ("go-first", None),
    "Grid0": ("format-justify-left", None), "Grid1": ("format-justify-center", None),
    "Grid2": ("format-justify-fill", None), "GridMenu": ("x-office-spreadsheet", None),
    "Import": ("emblem-downloads", None), "Info": ("qt:information", None),
    "InvalidReference": ("emblem-unreadable", None), "Last": ("go-last", None),
    "LockSetting": ("changes-prevent", None), "Loop": ("media-playlist-repeat", None),
    "Magnify": ("edit-find", None), "Map": ("mark-location", None), "MultipleLinks": ("emblem-shared", None),
    "NewMenu": ("window-new", None), "New": ("document-new", None), "NoGrid": ("edit-clear", None),
    "NotApplicable": ("list-remove", None), "OkBlue": ("emblem-default", 215), "OkGreen": ("emblem-default", None),
    "OkYellow": ("emblem-default", 55), "OneStep": ("media-skip-forward", None),
    "OpenSettings": ("document-properties", None), "Open": ("document-open", None),
    "Options": ("preferences-other", None), "Output": ("utilities-terminal", None),
    "Paperclip": ("mail-attachment", None), "Paste": ("edit-paste", None), "Pause": ("media-playback-pause", None),
    "PlusGreen": ("list-add", None), "PrintPreview": ("document-print-preview", None),
    "Print": ("document-print", None), "Probe": ("applications-engineering", None),
    "ProgramFileIcon": ("application-x-executable", None), "ProtectEmpty": ("changes-allow", None),
    "Protect": ("changes-prevent", None), "QuestionBlue": ("qt:question", None),
    "Question": ("qt:question", None), "Quit": ("application-exit", None),
    "RecoverSettings": ("document-revert", None), "RecycleBin": ("user-trash", None), "Redo": ("edit-redo", None),
    "Refresh": ("view-refresh", None), "Reset": ("go-home", None), "Restore": ("view-restore", None),
    "RotateYccw": ("object-rotate-left", None), "RotateYcw": ("object-rotate-right", None),
    "RotationMode": ("object-flip-vertical", None), "RunSelection": ("system-run", None),
    "Run": ("media-playback-start", None), "Save": ("document-save", None),
    "SelectionMode": ("edit-select-all", None), "SettingsFileIcon": ("x-office-document", None),
    "Setup": ("system-software-install", None), "SingleLink": ("insert-link", None),
    "StepOver": ("go-jump", None), "Stop": ("media-playback-stop", None), "SystemInformation": ("computer", None),
    "Text": ("insert-text", None), "TranslationMode": ("preferences-desktop-locale", None),
    "Undo": ("edit-undo", None), "UsbCamera": ("camera-video", None), "ValidReference": ("emblem-default", None),
    "Validate": ("security-high", None), "Waiting": ("appointment-soon", None), "WhatsThis": ("help-faq", None),
    "WizardImageFinish": ("system-software-install", None), "Wizard": ("applications-utilities", None),
    "WriteToFile": ("document-save-as", None), "XBlue": ("go-next", 215), "XRed": ("go-next", 0),
    "YBlue": ("go-up", 215), "YGreen": ("go-up", 110), "ZBlue": ("go-top", 215),
    "ZeroLinks": ("list-remove", None), "ZoomInOutMode": ("zoom-fit-best", None), "Zoom": ("zoom-in", None),
    # Settings and log views.
    "ErrorLog": ("text-x-script", None), "Language": ("preferences-desktop-locale", None),
    "LicenseAgreement": ("application-certificate", None), "ModifyLinks": ("insert-link", None),
}

# Pixel sizes by size letter (width, height).
SIZES = {"S": (20, 20), "M": (20, 20), "L": (32, 32), "X": (32, 32), "H": (48, 48), "E": (17, 17),
         "W": (32, 32), "C": (128, 64)}
# Banner-like natural-size pictures are lower.
NATURAL_HEIGHTS = {"BetaVersion": 28}
PLACEHOLDER_SIZES = {"C": (128, 128), "E": (17, 16), "H": (48, 48), "L": (32, 32), "M": (20, 20),
                     "S": (20, 20), "T": (9, 8), "W": (45, 44), "X": (32, 32)}


def parse_sets(text):
    sets = []
    for item in text.replace("\n", " ").split(";"):
        words = item.split()
        if words:
            sets.append((words[0], words[1:]))
    return sets


def theme_sizes(icon):
    """{pixel size: file} of the icon's full-colour PNG files in the theme."""
    found = {}
    for entry in os.listdir(THEME):
        if "x" not in entry or not entry.split("x")[0].isdigit():
            continue
        size = int(entry.split("x")[0])
        for context in CONTEXTS:
            path = os.path.join(THEME, entry, context, icon + ".png")
            if os.path.isfile(path):
                found[size] = path
    return found


QT_ICONS = {"information": "SP_MessageBoxInformation", "warning": "SP_MessageBoxWarning",
            "critical": "SP_MessageBoxCritical", "question": "SP_MessageBoxQuestion"}
QT_ICON_SIDE = 32
_qt = {}


def load_qt_icon(name, side):
    """Qt's standard icon, at most 32 pixels, centred on a square of the given side."""
    if "application" not in _qt:
        _qt["application"] = QApplication(sys.argv[:1])
    if "style" not in _qt:
        _qt["style"] = QStyleFactory.create("Windows")
    pixmap = _qt["style"].standardIcon(getattr(QStyle, QT_ICONS[name])).pixmap(QT_ICON_SIDE, QT_ICON_SIDE)
    data = QByteArray()
    buffer = QBuffer(data)
    buffer.open(QIODevice.WriteOnly)
    pixmap.save(buffer, "PNG")
    buffer.close()
    picture = Image.open(io.BytesIO(bytes(data))).convert("RGBA")
    if side < picture.size[0]:
        return picture.resize((side, side), Image.LANCZOS)
    square = Image.new("RGBA", (side, side), (0, 0, 0, 0))
    offset = (side - picture.size[0]) // 2
    square.paste(picture, (offset, offset), picture)
    return square


# The theme draws these action icons pale grey, for dark panels; they are darkened to read on a
# light window.
PALE = {"go-down", "go-previous", "go-next", "go-up", "go-first", "go-last", "go-top", "go-jump", "go-home",
        "view-refresh", "view-fullscreen", "view-restore", "view-sort-descending", "edit-clear",
        "media-playback-start", "media-playback-pause", "media-playback-stop", "media-skip-forward",
        "media-playlist-repeat", "zoom-in", "zoom-fit-best", "help-faq", "emblem-shared", "document-send",
        "emblem-downloads", "user-offline", "mail-attachment", "insert-link"}


def darken(image):
    alpha = image.getchannel("A")
    dark = ImageEnhance.Brightness(image.convert("RGB")).enhance(0.45).convert("RGBA")
    dark.putalpha(alpha)
    return dark


def load_icon(icon, side):
    """The icon as a square RGBA image of the given side, scaled down from the nearest larger file."""
    if icon.startswith("qt:"):
        return load_qt_icon(icon[3:], side)
    files = theme_sizes(icon)
    if not files:
        sys.exit("icon '%s' not found below %s: apt-get install adwaita-icon-theme" % (icon, THEME))
    larger = [size for size in files if size >= side]
    source = Image.open(files[min(larger) if larger else max(files)]).convert("RGBA")
    if source.size != (side, side):
        source = source.resize((side, side), Image.LANCZOS)
    return darken(source) if icon in PALE else source


def turn_hue(image, degrees):
    """The image with every pixel's hue set to the given one; saturation, value and alpha kept."""
    alpha = image.getchannel("A")
    hue, saturation, value = image.convert("RGB").convert("HSV").split()
    hue = hue.point(lambda _: int(degrees * 255 / 360) & 0xFF)
    # A grey icon takes the colour too.
    saturation = saturation.point(lambda level: max(level, 190))
    turned = Image.merge("HSV", (hue, saturation, value)).convert("RGB").convert("RGBA")
    turned.putalpha(alpha)
    return turned


def brighter(image):
    alpha = image.getchannel("A")
    lit = ImageEnhance.Brightness(image.convert("RGB")).enhance(1.25).convert("RGBA")
    lit.putalpha(alpha)
    return lit


def render(icon, hue, active, width, height):
    canvas = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    if icon is None:
        return canvas
    # Natural-size pictures are much wider than high: the icon stands centred in them.
    side = max(16, height * 3 // 4) if width >= 2 * height else min(width, height)
    picture = load_icon(icon, side)
    if hue is not None:
        picture = turn_hue(picture, hue)
    if active:
        picture = brighter(picture)
    canvas.paste(picture, ((width - side) // 2, (height - side) // 2), picture)
    return canvas


def premultiplication_stable(image):
    """The image as Qt gives it back after it held it premultiplied, as every pixmap does: so a
    pixmap of the picture equals the picture, pixel for pixel."""
    if "application" not in _qt:
        _qt["application"] = QApplication(sys.argv[:1])
    data = io.BytesIO()
    image.save(data, "PNG")
    picture = QImage.fromData(data.getvalue(), "PNG").convertToFormat(QImage.Format_ARGB32)
    picture = picture.convertToFormat(QImage.Format_ARGB32_Premultiplied).convertToFormat(QImage.Format_ARGB32)
    stored = QByteArray()
    buffer = QBuffer(stored)
    buffer.open(QIODevice.WriteOnly)
    picture.save(buffer, "PNG")
    buffer.close()
    return Image.open(io.BytesIO(bytes(stored))).convert("RGBA")


def save(image, folder, file_name):
    premultiplication_stable(image).save(os.path.join(folder, file_name), "PNG", optimize=True)


def main():
    if not os.path.isdir(THEME):
        sys.exit("%s is missing: apt-get install adwaita-icon-theme (or run scripts/install-deps.sh --images)" % THEME)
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
            icon, hue = ICONS[name]
            for suffix in suffixes:
                width, height = SIZES[suffix[0]]
                if suffix[0] == "C":
                    height = NATURAL_HEIGHTS.get(name, height)
                save(render(icon, hue, suffix[1] == "A", width, height), folder, "%s_%s.png" % (name, suffix))
                counts[folder] = counts.get(folder, 0) + 1
        counts[folder + " sets"] = len(sets)
    for letter, (width, height) in sorted(PLACEHOLDER_SIZES.items()):
        for state in "AN":
            save(render("image-missing", None, state == "A", width, height), placeholders,
                 "Missing_%s%s.png" % (letter, state))
            counts[placeholders] = counts.get(placeholders, 0) + 1

    expected = {widgets: 408, widgets + " sets": 119, placeholders: 18, views: 20}
    for key, value in expected.items():
        if counts.get(key) != value:
            sys.exit("%s: %d instead of %d" % (key, counts.get(key, 0), value))


if __name__ == "__main__":
    main()
