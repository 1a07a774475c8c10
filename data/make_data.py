# SPDX-FileCopyrightText: 2026 The Sagomario developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Builds the bundled data folder Config/ from Debian's packages and our own drawing.

Run through data/make-data, which installs what is missing and calls this with
Debian's /usr/bin/python3. The output is the same bytes on every run, so a
regenerated folder shows up in git only where a source or this file changed.

    make_data.py CONFIG_DIR [--sheet PNG]
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import wave
from dataclasses import dataclass
from pathlib import Path
from typing import Callable

import cv2
import numpy as np
from PIL import Image, ImageDraw, ImageFont

SKIMAGE = Path("/usr/lib/python3/dist-packages/skimage/data")
CLIPART = Path("/usr/share/openclipart/png")
FONT_BOLD = Path("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
FONT = Path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")

# The picture area of the main dialog is about 1.6 times as wide as it is high and
# stretches what it shows, so every question picture gets that shape; 480 x 300
# keeps the outline crisp when it is scaled down into the area.
PICTURE_SIZE = (480, 300)
JPEG_QUALITY = 88

# The game reads catalogue lines into 50-character buffers.
CATALOGUE_LINE_MAX = 49
# The instructions box does not wrap, so long lines would need the scroll bar.
INSTRUCTIONS_LINE_MAX = 70

# Help thresholds of the playability table: the slider's start, two steps, the end.
THRESHOLDS = (300, 150, 50, 0)
# At the start a photo should show a sparse outline, neither nothing nor everything.
START_MIN_PERCENT = 0.2
START_MAX_PERCENT = 3.0
# Lowering the slider must be worth it: at 50 clearly more than at 300.
REVEAL_FACTOR = 1.5


# ---------------------------------------------------------------- pictures


def fit_crop(image, centre_y=0.5):
    """Crops to the picture area's shape around centre_y and scales to its size."""
    width, height = PICTURE_SIZE
    h, w = image.shape[:2]
    if w * height > h * width:
        new_w = round(h * width / height)
        x = (w - new_w) // 2
        image = image[:, x:x + new_w]
    else:
        new_h = round(w * height / width)
        y = min(max(round(h * centre_y - new_h / 2), 0), h - new_h)
        image = image[y:y + new_h]
    return cv2.resize(image, PICTURE_SIZE, interpolation=cv2.INTER_AREA)


def punch(image, gain, sharpen):
    """Raises contrast and sharpens, for soft photos whose strongest edges are too
    weak to show anything at the slider's start."""
    pixels = image.astype(np.float32)
    mean = pixels.mean()
    pixels = (pixels - mean) * gain + mean
    if sharpen:
        blurred = cv2.GaussianBlur(pixels, (0, 0), 2.0)
        pixels = pixels + sharpen * (pixels - blurred)
    return np.clip(pixels, 0, 255).round().astype(np.uint8)


def photo(name, centre_y=0.5, gain=1.0, sharpen=0.0):
    def make():
        image = cv2.imread(str(SKIMAGE / name), cv2.IMREAD_COLOR)
        if image is None:
            sys.exit(f"make-data: cannot read {SKIMAGE / name}")
        image = fit_crop(image, centre_y)
        if gain != 1.0 or sharpen:
            image = punch(image, gain, sharpen)
        return image
    return make


def flatten_on_white(rgba):
    """Clip art keeps black under its transparent pixels, and the game drops alpha."""
    if rgba.ndim == 2:
        return cv2.cvtColor(rgba, cv2.COLOR_GRAY2BGR)
    if rgba.shape[2] == 3:
        return rgba
    alpha = rgba[:, :, 3:4].astype(np.float32) / 255.0
    colour = rgba[:, :, :3].astype(np.float32)
    return np.clip(colour * alpha + 255.0 * (1.0 - alpha), 0, 255).round().astype(np.uint8)


def clipart(relative, margin=20):
    def make():
        rgba = cv2.imread(str(CLIPART / relative), cv2.IMREAD_UNCHANGED)
        if rgba is None:
            sys.exit(f"make-data: cannot read {CLIPART / relative}")
        image = flatten_on_white(rgba)
        ink = np.argwhere(cv2.cvtColor(image, cv2.COLOR_BGR2GRAY) < 250)
        (top, left), (bottom, right) = ink.min(0), ink.max(0) + 1
        image = image[top:bottom, left:right]
        width, height = PICTURE_SIZE
        h, w = image.shape[:2]
        scale = min((width - 2 * margin) / w, (height - 2 * margin) / h)
        image = cv2.resize(image, (round(w * scale), round(h * scale)), interpolation=cv2.INTER_AREA)
        canvas = np.full((height, width, 3), 255, np.uint8)
        h, w = image.shape[:2]
        y, x = (height - h) // 2, (width - w) // 2
        canvas[y:y + h, x:x + w] = image
        return canvas
    return make


def horse_at_sunset():
    """The horse silhouette against an evening sky: its outline is strong only
    where it meets the bright horizon, so the slider reveals the rest bit by bit."""
    width, height = PICTURE_SIZE
    mask = cv2.imread(str(SKIMAGE / "horse.png"), cv2.IMREAD_GRAYSCALE)
    if mask is None:
        sys.exit(f"make-data: cannot read {SKIMAGE / 'horse.png'}")
    horse = (255 - mask).astype(np.float32) / 255.0  # 1 on the horse
    horse_h = 250
    horse_w = round(horse.shape[1] * horse_h / horse.shape[0])
    horse = cv2.resize(horse, (horse_w, horse_h), interpolation=cv2.INTER_AREA)
    cover = np.zeros((height, width), np.float32)
    top, left = height - horse_h - 12, (width - horse_w) // 2 + 20
    cover[top:top + horse_h, left:left + horse_w] = horse

    horizon = 232
    rows = np.arange(height, dtype=np.float32)[:, None]
    # Sky from deep blue at the top to a warm glow at the horizon (BGR).
    t = np.clip(rows / horizon, 0, 1) ** 3
    zenith, glow = np.array([96, 44, 30], np.float32), np.array([170, 225, 255], np.float32)
    sky = zenith + (glow - zenith) * t[..., None]
    # A dark meadow below the horizon, a little lighter far away.
    g = np.clip((rows - horizon) / (height - horizon), 0, 1)
    near, far = np.array([18, 34, 26], np.float32), np.array([40, 70, 60], np.float32)
    meadow = far + (near - far) * g[..., None]
    ground = (rows >= horizon).astype(np.float32)[..., None]
    scene = sky * (1 - ground) + meadow * ground
    scene = np.broadcast_to(scene, (height, width, 3)).copy()
    body = np.array([10, 10, 14], np.float32)
    scene = scene * (1 - cover[..., None]) + body * cover[..., None]
    return np.clip(scene, 0, 255).round().astype(np.uint8)


# ---------------------------------------------------------------- questions


@dataclass
class Question:
    name: str  # as the catalogue writes it
    file: str  # as it lies on disk, under Config/
    answers: tuple
    correct: str
    make: Callable


# The game resolves both separators and finds a file whose name differs only in
# letter case, as a folder written on Windows needs: the first and fourth names
# show both.
QUESTIONS = [
    Question("foto\\gatto.jpg", "foto/gatto.jpg", ("Volpe", "Gatto", "Tigre"), "Gatto",
             photo("chelsea.png", gain=1.5, sharpen=1.0)),
    Question("caffe.jpg", "caffe.jpg", ("Tè", "Cioccolata calda", "Caffè"), "Caffè",
             photo("coffee.png")),
    Question("astronauta.jpg", "astronauta.jpg", ("Astronauta", "Sommozzatore", "Pilota"), "Astronauta",
             photo("astronaut.png", centre_y=0.3)),
    Question("Pera.PNG", "pera.png", ("Mela", "Pera", "Avocado"), "Pera",
             clipart("food/fruit/green_pear_01.png")),
    Question("fotografo.jpg", "fotografo.jpg", ("Pittore", "Cacciatore", "Fotografo"), "Fotografo",
             photo("camera.png", centre_y=0.4)),
    Question("galassie.jpg", "galassie.jpg", ("Galassie", "Città di notte", "Fuochi d'artificio"), "Galassie",
             photo("hubble_deep_field.jpg", gain=1.2)),
    Question("cavallo.jpg", "cavallo.jpg", ("Asino", "Cervo", "Cavallo"), "Cavallo",
             horse_at_sunset),
    Question("elefante.png", "elefante.png", ("Elefante", "Rinoceronte", "Ippopotamo"), "Elefante",
             clipart("animals/mammals/elefante01_architetto_fr_01.png")),
    Question("razzo.jpg", "razzo.jpg", ("Grattacielo", "Razzo", "Gru"), "Razzo",
             photo("rocket.jpg", sharpen=0.8)),
    Question("mongolfiera.png", "mongolfiera.png", ("Paracadute", "Aquilone", "Mongolfiera"), "Mongolfiera",
             clipart("transportation/pallone_aerestatico_arch_01.png")),
]


def save_picture(path, image):
    path.parent.mkdir(parents=True, exist_ok=True)
    if path.suffix.lower() == ".png":
        ok = cv2.imwrite(str(path), image, [cv2.IMWRITE_PNG_COMPRESSION, 9])
    else:
        ok = cv2.imwrite(str(path), image, [cv2.IMWRITE_JPEG_QUALITY, JPEG_QUALITY])
    if not ok:
        sys.exit(f"make-data: cannot write {path}")


def encode_line(text):
    try:
        data = text.encode("cp1252")
    except UnicodeEncodeError:
        sys.exit(f"make-data: {text!r} has a character outside Windows-1252")
    if b"\r" in data or b"\n" in data:
        sys.exit(f"make-data: {text!r} holds a line break")
    return data


def write_catalogue(config):
    lines = []
    for q in QUESTIONS:
        record = [q.name, *q.answers, q.correct]
        data = [encode_line(text) for text in record]
        for text, raw in zip(record, data):
            if len(raw) > CATALOGUE_LINE_MAX:
                sys.exit(f"make-data: catalogue line {text!r} is longer than {CATALOGUE_LINE_MAX}")
        # The game compares the chosen answer byte for byte with the correct one.
        if data[4] not in data[1:4]:
            sys.exit(f"make-data: correct answer {q.correct!r} is none of {q.answers}")
        if len(set(data[1:4])) != 3:
            sys.exit(f"make-data: {q.name}: two answers are the same")
        lines += data
    (config / "Config.txt").write_bytes(b"".join(raw + b"\r\n" for raw in lines))
    positions = [q.answers.index(q.correct) + 1 for q in QUESTIONS]
    if len(set(positions)) < 3:
        sys.exit("make-data: the correct answer should not always stand in the same place")


def resolve_like_the_game(config, name):
    """Finds a catalogue name the way the game does: either separator, and a name
    that differs only in ASCII letter case where the exact one is missing."""
    path = config
    for part in name.replace("\\", "/").split("/"):
        exact = path / part
        if not exact.exists() and path.is_dir():
            folded = [p for p in sorted(path.iterdir()) if p.name.lower() == part.lower()]
            exact = folded[0] if folded else exact
        path = exact
    return path if path.is_file() else None


def edge_percents(image):
    grey = cv2.cvtColor(image, cv2.COLOR_BGR2GRAY)
    return [100.0 * np.count_nonzero(cv2.Canny(grey, t, 3 * t, apertureSize=3, L2gradient=False)) / grey.size
            for t in THRESHOLDS]


def outline(image, threshold):
    """What the game draws for a question at a help threshold."""
    grey = cv2.cvtColor(image, cv2.COLOR_BGR2GRAY)
    edges = cv2.Canny(grey, threshold, 3 * threshold, apertureSize=3, L2gradient=False)
    canvas = np.zeros_like(image)
    canvas[edges > 0] = image[edges > 0]
    return canvas


def check_pictures(config):
    print("Edge pixels of each question picture, as the game's outline (percent):")
    print(f"  {'catalogue name':18s} {'size':>9s}" + "".join(f"  t={t:<4d}" for t in THRESHOLDS) + "  verdict")
    failed = []
    pictures = []
    for q in QUESTIONS:
        path = resolve_like_the_game(config, q.name)
        image = cv2.imread(str(path), cv2.IMREAD_COLOR) if path else None
        if image is None:
            sys.exit(f"make-data: the game would not find or read {q.name!r}")
        percents = edge_percents(image)
        start, _, low, last = percents
        problems = []
        if start < START_MIN_PERCENT:
            problems.append("nothing at 300")
        if start > START_MAX_PERCENT:
            problems.append("too much at 300")
        if low < REVEAL_FACTOR * start or last <= low:
            problems.append("help reveals too little")
        verdict = ", ".join(problems) or "ok"
        if problems:
            failed.append(q.name)
        size = f"{image.shape[1]}x{image.shape[0]}"
        print(f"  {q.name:18s} {size:>9s}" + "".join(f"  {p:6.2f}" for p in percents) + f"  {verdict}")
        pictures.append((q.name, image))
    if failed:
        sys.exit(f"make-data: these pictures do not play well: {', '.join(failed)}")
    return pictures


def contact_sheet(pictures, path):
    """Each question picture beside its outline at the slider's start and at 100."""
    rows = []
    for name, image in pictures:
        cells = [image, outline(image, 300), outline(image, 100)]
        cells = [cv2.resize(c, PICTURE_SIZE, interpolation=cv2.INTER_AREA) for c in cells]
        gap = np.full((PICTURE_SIZE[1], 6, 3), 128, np.uint8)
        row = np.hstack([cells[0], gap, cells[1], gap, cells[2]])
        cv2.putText(row, name, (6, 18), cv2.FONT_HERSHEY_SIMPLEX, 0.55, (0, 0, 0), 3, cv2.LINE_AA)
        cv2.putText(row, name, (6, 18), cv2.FONT_HERSHEY_SIMPLEX, 0.55, (255, 255, 255), 1, cv2.LINE_AA)
        rows += [row, np.full((6, row.shape[1], 3), 128, np.uint8)]
    cv2.imwrite(str(path), np.vstack(rows[:-1]))
    print(f"Contact sheet (picture, outline at 300, outline at 100): {path}")


# ---------------------------------------------------------------- intro and results


def font(path, size):
    return ImageFont.truetype(str(path), size)


def intro_background(width, height):
    """The game's own look: the outline of a picture, in its colours, on black.
    The picture is a scatter of question marks, so that no answer is given away."""
    scale = 2  # drawn large and shrunk, so the outline comes out soft and thin
    scene = Image.new("RGB", (width * scale, height * scale), (24, 24, 24))
    draw = ImageDraw.Draw(scene)
    colours = [(255, 196, 0), (0, 200, 255), (255, 80, 120), (120, 230, 90), (190, 120, 255), (255, 140, 40)]
    # Placed by hand: x, y, size, colour index, in the intro's own pixels.
    marks = [(18, 30, 120, 0), (400, 10, 96, 1), (120, 200, 90, 2), (330, 190, 130, 3),
             (230, 4, 70, 4), (20, 180, 80, 5), (430, 150, 70, 2), (175, 90, 54, 1),
             (300, 110, 50, 0), (80, 120, 44, 4), (250, 240, 60, 5), (380, 100, 40, 4)]
    for x, y, size, c in marks:
        draw.text((x * scale, y * scale), "?", font=font(FONT_BOLD, size * scale), fill=colours[c])
    picture = cv2.cvtColor(np.array(scene), cv2.COLOR_RGB2BGR)
    picture = cv2.resize(picture, (width, height), interpolation=cv2.INTER_AREA)
    edges = outline(picture, 60)
    # Dimmed, so the title stands out against it.
    return (edges.astype(np.float32) * 0.75).round().astype(np.uint8)


def centred_text(draw, y, text, face, fill, shadow=None):
    left, top, right, bottom = draw.textbbox((0, 0), text, font=face)
    x = (draw.im.size[0] - (right - left)) // 2 - left
    if shadow:
        for dx, dy in ((-2, 0), (2, 0), (0, -2), (0, 2), (2, 2)):
            draw.text((x + dx, y + dy), text, font=face, fill=shadow)
    draw.text((x, y), text, font=face, fill=fill)


def make_intro(path):
    width, height = 480, 320
    background = intro_background(width, height)
    image = Image.fromarray(cv2.cvtColor(background, cv2.COLOR_BGR2RGB))
    draw = ImageDraw.Draw(image)
    centred_text(draw, 92, "Sagomario", font(FONT_BOLD, 64), (255, 214, 64), shadow=(0, 0, 0))
    centred_text(draw, 172, "il quiz delle sagome", font(FONT, 22), (235, 235, 235), shadow=(0, 0, 0))
    centred_text(draw, 262, "Premi un tasto per iniziare", font(FONT, 18), (150, 220, 255), shadow=(0, 0, 0))
    save_picture(path, cv2.cvtColor(np.array(image), cv2.COLOR_RGB2BGR))


def badge(path, colour, paint):
    """A result picture: a coloured disc with a white sign. The result area is
    only about 27 x 24 pixels, so the shapes are bold and simple."""
    big = 384
    image = Image.new("RGB", (big, big), (255, 255, 255))
    draw = ImageDraw.Draw(image)
    draw.ellipse((12, 12, big - 12, big - 12), fill=colour)
    paint(draw, big)
    image = image.resize((96, 96), Image.LANCZOS)
    image.save(path, "JPEG", quality=92)


def tick(draw, big):
    draw.line([(92, 200), (160, 268), (292, 124)], fill="white", width=44, joint="curve")


def cross(draw, big):
    for a, b in (((112, 112), (272, 272)), ((272, 112), (112, 272))):
        draw.line([a, b], fill="white", width=48)


def hourglass(draw, big):
    draw.rectangle((112, 84, 272, 108), fill="white")
    draw.rectangle((112, 276, 272, 300), fill="white")
    draw.polygon([(124, 108), (260, 108), (192, 192)], fill="white")
    draw.polygon([(192, 192), (260, 276), (124, 276)], fill="white")


def make_results(config):
    badge(config / "OK.JPG", (46, 160, 67), tick)
    badge(config / "NO.JPG", (211, 47, 47), cross)
    badge(config / "WAIT.JPG", (30, 110, 210), hourglass)


# ---------------------------------------------------------------- sounds


def sox(*args):
    # -R keeps any random part of sox the same on every run; -D leaves out dither,
    # which would otherwise add noise that differs between builds.
    subprocess.run(["sox", "-R", "-D", *args], check=True)


def make_sounds(config):
    with tempfile.TemporaryDirectory() as tmp:
        tmp = Path(tmp)
        fmt = ["-r", "44100", "-c", "1", "-b", "16", "-e", "signed-integer"]
        # Right: two bell-like notes a fourth apart, E5 then A5.
        sox("-n", *fmt, str(tmp / "e5.wav"), "synth", "0.16", "sine", "659.26",
            "fade", "l", "0.004", "0.16", "0.12", "gain", "-9")
        sox("-n", *fmt, str(tmp / "a5.wav"), "synth", "0.42", "sine", "880",
            "fade", "l", "0.004", "0.42", "0.38", "gain", "-9")
        sox(str(tmp / "e5.wav"), str(tmp / "a5.wav"), *fmt, str(config / "OK.wav"))
        # Wrong: a low buzz that falls, softened so that it does not rasp.
        sox("-n", *fmt, str(config / "NO.wav"), "synth", "0.5", "sawtooth", "180:90",
            "gain", "-14", "lowpass", "1500", "fade", "l", "0.01", "0.5", "0.2")


def check_sound(path):
    with wave.open(str(path)) as w:
        if (w.getnchannels(), w.getsampwidth()) != (1, 2) or w.getframerate() not in (22050, 44100):
            sys.exit(f"make-data: {path.name} is not 16-bit mono PCM")
        seconds = w.getnframes() / w.getframerate()
        samples = np.frombuffer(w.readframes(w.getnframes()), "<i2")
    peak = np.abs(samples.astype(np.int32)).max() / 32768.0
    print(f"  {path.name:7s} {seconds:.2f} s, peak {peak:.2f} of full scale")
    if seconds >= 1.0 or peak > 0.7 or peak < 0.1:
        sys.exit(f"make-data: {path.name} should last under a second and peak between 0.1 and 0.7")


# ---------------------------------------------------------------- instructions


INSTRUCTIONS = """\
SAGOMARIO - Istruzioni

Sagomario è un quiz di immagini per un giocatore.
Di ogni immagine vedi soltanto la sagoma: i suoi contorni,
disegnati nei colori dell'immagine su uno sfondo nero.
Indovina che cosa mostra!

COME SI GIOCA
1. Premi "Start": compare la sagoma della prima domanda e,
   sotto, tre possibili risposte.
2. Se la sagoma non basta, chiedi aiuto: trascina verso l'alto
   il cursore "HELP!", a destra dell'immagine. Più sale,
   più contorni compaiono.
3. Scegli la risposta con il pulsante "Risposta 1",
   "Risposta 2" o "Risposta 3".
4. Premi "GO". Compare l'immagine intera con il verdetto:
   "Risposta Esatta!" o "Risposta Sbagliata!", con un segno
   e un suono. Dopo una pausa di due secondi arriva la domanda
   successiva e il cursore "HELP!" torna in fondo.

PUNTEGGIO
L'aiuto costa: una risposta esatta vale la posizione del
cursore "HELP!" nel momento in cui premi "GO", da 300 punti
(cursore in fondo, nessun aiuto) fino a 0 (cursore in cima).
Una risposta sbagliata non vale nulla e non toglie nulla.
Una partita è di dieci domande. Alla fine un messaggio mostra
il punteggio finale: al massimo 3000 punti.

ALTRI PULSANTI
"Stop"        interrompe la partita; con "Start" ne cominci
              una nuova dalla prima domanda.
"Istruzioni"  mostra questo testo, anche durante la partita.
"Esci"        chiude il gioco (come il tasto Esc).

TASTIERA
1, 2, 3       scelgono la risposta 1, 2 o 3.
Invio         durante la partita, con una risposta scelta,
              vale come "GO".
Tab           passa al comando successivo; la barra
              spaziatrice preme il pulsante scelto.
Frecce        spostano il cursore "HELP!" quando ha il
              fuoco: il suo valore compare accanto.
Esc           chiude il gioco.

DOMANDE TUE
Le domande sono nel file Config.txt della cartella Config,
cinque righe per domanda: il nome del file dell'immagine,
le tre risposte e, per ultima, la risposta esatta, scritta
proprio come una delle tre. Ogni riga ha al massimo 49
caratteri. Le immagini stanno nella stessa cartella.
Si giocano le prime dieci domande. Per giocare un quiz
tuo avvia "sagomario CARTELLA", dove CARTELLA contiene
Config, oppure scegli "Apri un quiz" quando il gioco non
trova un quiz. Senza Config.txt la partita non inizia.
Scrivi Config.txt e Istruzioni.txt in Windows-1252 (ANSI)
o in UTF-8, con o senza BOM: le lettere accentate si
leggono giuste in entrambi. Un carattere che Windows-1252
non ha compare come "?". Anche i nomi delle immagini
possono avere lettere accentate.
"""


def write_instructions(config):
    lines = INSTRUCTIONS.splitlines()
    for line in lines:
        if len(line) > INSTRUCTIONS_LINE_MAX:
            sys.exit(f"make-data: instructions line longer than {INSTRUCTIONS_LINE_MAX}: {line!r}")
    (config / "Istruzioni.txt").write_bytes(b"".join(encode_line(line) + b"\r\n" for line in lines))


# ---------------------------------------------------------------- main


def build(config):
    for q in QUESTIONS:
        save_picture(config / q.file, q.make())
    write_catalogue(config)
    write_instructions(config)
    make_intro(config / "intro.jpeg")
    make_results(config)
    make_sounds(config)


def report_sizes(config):
    files = sorted(p for p in config.rglob("*") if p.is_file())
    total = sum(p.stat().st_size for p in files)
    print(f"{len(files)} files, {total / 1024:.0f} KiB in all")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("config", type=Path, help="the Config folder to (re)create")
    parser.add_argument("--sheet", type=Path, help="also write a contact sheet PNG here")
    args = parser.parse_args()

    target = args.config.resolve()
    # Built beside the old folder and swapped in only when every check passed, so
    # a failed run leaves the playable folder as it was.
    staging = Path(tempfile.mkdtemp(prefix=".Config.", dir=target.parent))
    try:
        build(staging)
        pictures = check_pictures(staging)
        print("Sounds:")
        for name in ("OK.wav", "NO.wav"):
            check_sound(staging / name)
        report_sizes(staging)
        if args.sheet:
            contact_sheet(pictures, args.sheet)
        if target.exists():
            shutil.rmtree(target)
        os.chmod(staging, 0o755)
        staging.rename(target)
    finally:
        if staging.exists():
            shutil.rmtree(staging)
    print(f"Wrote {target}")


if __name__ == "__main__":
    main()
