#!/usr/bin/env python3
"""Gives every spoken line of the game's content a voice clip in every selectable language.

Finds the lines in content/ (a guest's Monologues, every Monologue record with Translations,
every ending's Descriptions), speaks each with espeak-ng in its speaker's voice, trims and
normalises it with sox, encodes it as Ogg Opus with opusenc into content/voices/<lang>/<speaker>/
and writes the references into the Audios / AudioClip lists of the content files, leaving the
rest of each file as it was. tools/voices/manifest.json remembers what each clip was made from,
so a re-run makes only the clips whose text or settings changed and removes the clips no line
uses any more. See docs/voices.md.

Usage: make-voices.py [--content DIR] [--manifest FILE] [--check] [--jobs N]
"""

import argparse
import concurrent.futures
import hashlib
import json
import math
import os
import re
import subprocess
import sys
import tempfile
import unicodedata
import wave
import zlib
from dataclasses import dataclass, field
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
SETTINGS = HERE / "voices.json"
MANIFEST = HERE / "manifest.json"
VOICES = "voices"  # the clips' folder inside the content folder

# Language numbers the content may use in place of codes (the game's Language values).
LANGUAGE_NUMBERS = {6: "zh", 10: "en", 14: "fr", 15: "de", 21: "it", 22: "ja", 23: "ko",
                    28: "pt", 30: "ru", 34: "es", 37: "tr"}
RICH_TEXT_TAG = re.compile(r"<[^<>]*>")
# The room a fitted clip leaves below its limit, so that a re-synthesis lands inside it.
FIT_MARGIN = 0.97


class Failure(Exception):
    pass


# --- JSON with positions ------------------------------------------------------------------------

class Node:
    """One JSON value and where it stands in its file's text."""

    def __init__(self, kind, start, end=None, value=None):
        self.kind = kind      # "object", "array", "string", "number" or "literal"
        self.start = start
        self.end = end
        self.value = value    # the Python value of a scalar
        self.members = []     # object: (key, key start, Node); array: Nodes

    def get(self, key):
        for name, _, node in self.members:
            if name == key:
                return node
        return None

    def key_start(self, key):
        for name, start, _ in self.members:
            if name == key:
                return start
        return None

    def string(self, key):
        node = self.get(key) if self.kind == "object" else None
        return node.value if node is not None and node.kind == "string" and node.value else None


class JsonText:
    """A small parser that keeps the span of every value, so edits can leave the rest alone."""

    NUMBER = re.compile(r"-?(?:0|[1-9]\d*)(?:\.\d+)?(?:[eE][-+]?\d+)?")
    SPACE = re.compile(r"[ \t\n\r]*")

    def __init__(self, text, name):
        self.text = text
        self.name = name

    def parse(self):
        pos = self._space(0)
        node, pos = self._value(pos)
        if self._space(pos) != len(self.text):
            self._fail(pos, "text after the value")
        return node

    def _fail(self, pos, what):
        line = self.text.count("\n", 0, pos) + 1
        raise Failure(f"{self.name}:{line}: not valid JSON ({what})")

    def _space(self, pos):
        return self.SPACE.match(self.text, pos).end()

    def _value(self, pos):
        if pos >= len(self.text):
            self._fail(pos, "unexpected end")
        c = self.text[pos]
        if c == "{":
            return self._object(pos)
        if c == "[":
            return self._array(pos)
        if c == '"':
            value, end = json.decoder.scanstring(self.text, pos + 1)
            return Node("string", pos, end, value), end
        for word, value in (("true", True), ("false", False), ("null", None)):
            if self.text.startswith(word, pos):
                return Node("literal", pos, pos + len(word), value), pos + len(word)
        match = self.NUMBER.match(self.text, pos)
        if not match:
            self._fail(pos, "unexpected character")
        return Node("number", pos, match.end(), json.loads(match.group())), match.end()

    def _object(self, pos):
        node = Node("object", pos)
        pos = self._space(pos + 1)
        if self.text.startswith("}", pos):
            node.end = pos + 1
            return node, node.end
        while True:
            if not self.text.startswith('"', pos):
                self._fail(pos, "expected a key")
            key_start = pos
            key, pos = json.decoder.scanstring(self.text, pos + 1)
            pos = self._space(pos)
            if not self.text.startswith(":", pos):
                self._fail(pos, "expected ':'")
            value, pos = self._value(self._space(pos + 1))
            node.members.append((key, key_start, value))
            pos = self._space(pos)
            if self.text.startswith("}", pos):
                node.end = pos + 1
                return node, node.end
            if not self.text.startswith(",", pos):
                self._fail(pos, "expected ',' or '}'")
            pos = self._space(pos + 1)

    def _array(self, pos):
        node = Node("array", pos)
        pos = self._space(pos + 1)
        if self.text.startswith("]", pos):
            node.end = pos + 1
            return node, node.end
        while True:
            value, pos = self._value(pos)
            node.members.append(value)
            pos = self._space(pos)
            if self.text.startswith("]", pos):
                node.end = pos + 1
                return node, node.end
            if not self.text.startswith(",", pos):
                self._fail(pos, "expected ',' or ']'")
            pos = self._space(pos + 1)


# --- Finding the lines --------------------------------------------------------------------------

@dataclass
class Line:
    kind: str          # "character", "guest" or "ending"
    file: str          # content-relative
    where: str         # JSON path of the record in its file
    speaker: str
    texts: dict        # language code -> text, in the file's order
    owner: Node        # the record holding the texts and the voice list
    text_key: str      # "Translations", "Monologues" or "Descriptions"
    voice_key: str     # "Audios" or "AudioClip"
    clips: dict = field(default_factory=dict)  # language code -> reference

    def name(self):
        first = self.texts.get("en") or next(iter(self.texts.values()), "")
        return f'{self.file}: {self.where} "{shorten(first, 48)}"'


def shorten(text, width):
    return text if len(text) <= width else text[: width - 1] + "…"


def language_code(value):
    if isinstance(value, bool):
        return None
    if isinstance(value, int):
        return LANGUAGE_NUMBERS.get(value)
    if isinstance(value, str):
        return re.split(r"[-_.]", value, maxsplit=1)[0].lower() or None
    return None


def texts_of(node):
    """language -> text of a translation list: the first entry of each language counts."""
    texts = {}
    if node is None or node.kind != "array":
        return texts
    for entry in node.members:
        if entry.kind != "object":
            continue
        language = entry.get("language")
        text = entry.get("text")
        code = language_code(language.value) if language is not None else None
        if code and text is not None and text.kind == "string" and code not in texts:
            texts[code] = text.value
    return texts


def is_translation_list(node):
    return (node is not None and node.kind == "array" and node.members and
            all(m.kind == "object" and m.get("text") is not None for m in node.members))


def speaker_of_picture(picture):
    stem = Path(picture).stem
    # A character drawn as a guest speaks in that guest's voice.
    for suffix in ("_figure", "_portrait"):
        if stem.endswith(suffix):
            stem = stem[: -len(suffix)]
    return stem


def character_speaker(chain, default):
    """The speaker of a Monologue record: the picture its character is shown with."""
    # chain: (container, key or index) pairs from the file's root down to the record.
    if len(chain) >= 2:
        holder, key = chain[-2]
        if holder.kind == "object" and isinstance(key, str):
            prefix = key[: -len("Monologues")] if key.endswith("Monologues") else None
            for name in ("Sprite", prefix + "Sprite" if prefix else None, "CharacterSprite"):
                if name and holder.string(name):
                    return speaker_of_picture(holder.string(name))
    for holder, _ in reversed(chain[:-2]):
        if holder.kind == "object":
            for name in ("Sprite", "CharacterSprite"):
                if holder.string(name):
                    return speaker_of_picture(holder.string(name))
    return default


def path_text(chain):
    out = ""
    for holder, key in chain:
        out += f"[{key}]" if holder.kind == "array" else (f".{key}" if out else key)
    return out


def find_lines(root, file, settings):
    lines = []

    def walk(node, chain):
        if node.kind == "object":
            where = path_text(chain) or "(root)"
            translations = node.get("Translations")
            if translations is not None and translations.kind == "array":
                lines.append(Line("character", file, where,
                                  character_speaker(chain, settings["defaultSpeaker"]),
                                  texts_of(translations), node, "Translations", "Audios"))
            descriptions = node.get("Descriptions")
            if descriptions is not None and descriptions.kind == "array" and (
                    node.get("AudioClip") is not None or node.get("Sprite") is not None):
                lines.append(Line("ending", file, f"{where}.Descriptions",
                                  settings["endingSpeaker"], texts_of(descriptions), node,
                                  "Descriptions", "AudioClip"))
            monologues = node.get("Monologues")
            if not chain and is_translation_list(monologues) and node.get("Audios") is not None:
                lines.append(Line("guest", file, "Monologues", Path(file).stem,
                                  texts_of(monologues), node, "Monologues", "Audios"))
            for key, _, value in node.members:
                walk(value, chain + [(node, key)])
        elif node.kind == "array":
            for index, value in enumerate(node.members):
                walk(value, chain + [(node, index)])

    walk(root, [])
    return lines


def content_files(content):
    for path in sorted(content.rglob("*.json")):
        relative = path.relative_to(content).as_posix()
        if not relative.startswith(VOICES + "/"):
            yield relative


def selectable_languages(content):
    data = json.loads((content / "languages.json").read_text(encoding="utf-8"))
    return [language_code(code) for code in data.get("selectable", [])]


# --- Voices ---------------------------------------------------------------------------------------

def slug(text, width=30):
    ascii_text = unicodedata.normalize("NFKD", RICH_TEXT_TAG.sub(" ", text))
    ascii_text = ascii_text.encode("ascii", "ignore").decode().lower().replace("'", "")
    out = ""
    for word in re.findall(r"[a-z0-9]+", ascii_text):
        if out and len(out) + 1 + len(word) > width:
            break
        out = f"{out}-{word}" if out else word[:width]
    return out or hashlib.sha1(text.encode()).hexdigest()[:10]


def speaker_settings(settings, speaker, notices):
    known = settings["speakers"].get(speaker)
    if known is not None:
        return {k: v for k, v in known.items() if k != "who"}
    # A speaker nobody has set up yet still gets a voice of its own, the same on every run.
    seed = zlib.crc32(speaker.encode())
    variants = settings["derivedVariants"]
    derived = {"variant": variants[seed % len(variants)], "pitch": 30 + (seed >> 8) % 50,
               "speed": 160 + (seed >> 16) % 30}
    notices.add(f"speaker {speaker} has no settings in tools/voices/voices.json; "
                f"using {derived['variant']}, pitch {derived['pitch']}, speed {derived['speed']}")
    return derived


@dataclass
class Clip:
    reference: str
    language: str
    text: str          # as spoken, rich-text tags removed
    voice: dict        # espeak-ng voice, variant, pitch, base speed
    limit: float
    hash: str
    lines: list        # the Lines that use it


def clip_hash(text, voice, limit, settings):
    made_from = {"text": text, "voice": voice, "limit": limit,
                 "fastestSpeed": settings["fastestSpeed"], "sox": settings["sox"],
                 "opus": settings["opus"]}
    return hashlib.sha256(json.dumps(made_from, sort_keys=True).encode()).hexdigest()[:16]


def plan_clips(lines, languages, settings, notices):
    """Names a clip for each line and language; one clip serves identical lines of a speaker."""
    clips = {}
    names = {}  # (speaker, slug) -> the kind and texts that own it
    for line in lines:
        english = line.texts.get("en") or next(iter(line.texts.values()), "")
        base = slug(english)
        name, n = base, 1
        while names.setdefault((line.speaker, name), (line.kind, line.texts)) != (line.kind,
                                                                                   line.texts):
            n += 1
            name = f"{base}-{n}"
        voice_of_speaker = speaker_settings(settings, line.speaker, notices)
        for language in languages:
            text = line.texts.get(language)
            if text is None:
                notices.add(f"{line.name()}: no {language} text, so no {language} voice")
                continue
            spoken = RICH_TEXT_TAG.sub("", text).strip()
            reference = f"{VOICES}/{language}/{line.speaker}/{name}.ogg"
            line.clips[language] = reference
            if reference in clips:
                clips[reference].lines.append(line)
                continue
            language_settings = settings["languages"][language]
            voice = {"espeak": language_settings["voice"], "variant": voice_of_speaker["variant"],
                     "pitch": voice_of_speaker["pitch"],
                     "speed": round(voice_of_speaker["speed"] * language_settings["speed"])}
            limit = settings["limits"][line.kind]
            clips[reference] = Clip(reference, language, spoken, voice, limit,
                                    clip_hash(spoken, voice, limit, settings), [line])
    return clips


def espeak_variants():
    """The voice variants espeak-ng has (it quietly ignores one it does not know)."""
    version = run(["espeak-ng", "--version"]).stdout.decode()
    match = re.search(r"Data at: (\S+)", version)
    folder = Path(match.group(1)) / "voices" / "!v" if match else None
    return {p.name for p in folder.iterdir()} if folder and folder.is_dir() else None


def check_variants(clips):
    known = espeak_variants()
    if known is None:
        return
    for clip in clips.values():
        if clip.voice["variant"] not in known:
            raise Failure(f"espeak-ng has no voice variant {clip.voice['variant']} "
                          f"(speaker {clip.lines[0].speaker}); see espeak-ng --voices=variant")


def run(command, **kwargs):
    result = subprocess.run(command, capture_output=True, **kwargs)
    if result.returncode != 0:
        message = result.stderr.decode(errors="replace").strip().splitlines()
        raise Failure(f"{command[0]} failed: {message[-1] if message else result.returncode}")
    return result


def wav_seconds(path):
    with wave.open(str(path)) as w:
        return w.getnframes() / w.getframerate()


def speak(clip, speed, folder, settings):
    """The line spoken at `speed`, trimmed, normalised and faded: a WAV path and its length."""
    sox = settings["sox"]
    raw, trimmed, done = (folder / f"{n}.wav" for n in ("raw", "trimmed", "done"))
    run(["espeak-ng", "-b", "1", "-v", f"{clip.voice['espeak']}+{clip.voice['variant']}",
         "-p", str(clip.voice["pitch"]), "-s", str(speed), "-w", str(raw), "--stdin"],
        input=clip.text.encode())
    threshold = sox["silenceThreshold"]
    run(["sox", "-R", str(raw), "-c", "1", str(trimmed), "highpass", str(sox["highpass"]),
         "silence", "1", "0.02", threshold, "reverse", "silence", "1", "0.02", threshold,
         "reverse", "norm", str(sox["normalise"])])
    if wav_seconds(trimmed) < 0.1:
        raise Failure("espeak-ng made no sound")
    # The fade-out needs the length, which sox knows only once the silence is gone.
    run(["sox", "-R", str(trimmed), str(done), "fade", "t", str(sox["fadeIn"]), "-0",
         str(sox["fadeOut"])])
    return done, wav_seconds(done)


def make_clip(clip, content, settings):
    """Speaks the clip as fast as it needs to fit its limit; returns its manifest entry."""
    fastest = settings["fastestSpeed"]
    speed = min(clip.voice["speed"], fastest)
    with tempfile.TemporaryDirectory(prefix="voice-") as tmp:
        folder = Path(tmp)
        while True:
            wav, seconds = speak(clip, speed, folder, settings)
            if seconds <= clip.limit:
                break
            if speed >= fastest:
                raise Failure(f"{seconds:.2f} s even at the fastest speed {fastest}, longer than "
                              f"{clip.limit} s: shorten the text")
            speed = min(fastest, math.ceil(speed * seconds / (clip.limit * FIT_MARGIN)))
        opus = settings["opus"]
        target = content / clip.reference
        target.parent.mkdir(parents=True, exist_ok=True)
        partial = target.with_suffix(".part")
        run(["opusenc", "--quiet", "--bitrate", str(opus["bitrate"]), "--vbr",
             "--comp", str(opus["complexity"]), "--framesize", str(opus["framesize"]),
             "--padding", "0", "--serial", str(zlib.crc32(clip.reference.encode())),
             str(wav), str(partial)])
        os.replace(partial, target)
    return {"hash": clip.hash, "speed": speed, "seconds": round(seconds, 2),
            "bytes": target.stat().st_size}


# --- Writing the voice lists back -----------------------------------------------------------------

def line_indent(text, pos):
    start = text.rfind("\n", 0, pos) + 1
    return len(text[start:pos]) - len(text[start:pos].lstrip(" "))


def voice_list_text(line, languages, indent):
    entries = [(language, line.clips[language]) for language in languages
               if language in line.clips]
    if not entries:
        return "[]"
    inner = " " * (indent + 2)
    rows = [f'{inner}{{"language": {json.dumps(language)}, "audio": {json.dumps(reference)}}}'
            for language, reference in entries]
    return "[\n" + ",\n".join(rows) + "\n" + " " * indent + "]"


def edits_for(text, lines, languages):
    edits = []  # (start, end, replacement)
    for line in lines:
        owner = line.owner
        current = owner.get(line.voice_key)
        if current is not None:
            wanted = voice_list_text(line, languages, line_indent(text, owner.key_start(
                line.voice_key)))
            if text[current.start:current.end] != wanted:
                edits.append((current.start, current.end, wanted))
        elif line.clips:
            anchor = owner.get(line.text_key)
            indent = line_indent(text, owner.key_start(line.text_key))
            wanted = voice_list_text(line, languages, indent)
            edits.append((anchor.end, anchor.end,
                          f',\n{" " * indent}{json.dumps(line.voice_key)}: {wanted}'))
    return edits


def apply_edits(text, edits):
    for start, end, replacement in sorted(edits, reverse=True):
        text = text[:start] + replacement + text[end:]
    return text


# --- Manifest -------------------------------------------------------------------------------------

def read_manifest(manifest):
    if not manifest.exists():
        return {}
    return json.loads(manifest.read_text(encoding="utf-8")).get("clips", {})


def write_manifest(manifest, entries):
    rows = [f"    {json.dumps(reference)}: {json.dumps(entries[reference], sort_keys=True)}"
            for reference in sorted(entries)]
    body = ",\n".join(rows)
    text = ('{\n  "comment": "Written by make-voices.py: what each clip was made from (hash of its'
            ' text and settings) and what came out. Do not edit.",\n  "clips": {\n' + body +
            "\n  }\n}\n")
    if not manifest.exists() or manifest.read_text(encoding="utf-8") != text:
        manifest.write_text(text, encoding="utf-8")


# --- Main -----------------------------------------------------------------------------------------

def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--content", type=Path, default=ROOT / "content",
                        help="the content folder (default: the repository's)")
    parser.add_argument("--manifest", type=Path, default=MANIFEST,
                        help="what the clips were made from (default: tools/voices/manifest.json)")
    parser.add_argument("--check", action="store_true",
                        help="change nothing; exit 1 when a run would change something")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()
    content = args.content.resolve()
    settings = json.loads(SETTINGS.read_text(encoding="utf-8"))

    languages = selectable_languages(content)
    missing = [language for language in languages if language not in settings["languages"]]
    if missing:
        raise Failure(f"no espeak-ng voice set for {', '.join(missing)} in {SETTINGS.name}")

    files = {}
    lines = []
    for relative in content_files(content):
        text = (content / relative).read_text(encoding="utf-8")
        root = JsonText(text, relative).parse()
        found = find_lines(root, relative, settings)
        if found:
            files[relative] = text
            lines += found

    notices = set()
    clips = plan_clips([line for line in lines if line.texts], languages, settings, notices)
    check_variants(clips)
    manifest = read_manifest(args.manifest)
    to_make = [clip for clip in clips.values()
               if manifest.get(clip.reference, {}).get("hash") != clip.hash
               or not (content / clip.reference).is_file()
               or (content / clip.reference).stat().st_size != manifest[clip.reference]["bytes"]]
    stale = sorted(p for p in (content / VOICES).rglob("*.ogg")
                   if p.relative_to(content).as_posix() not in clips) \
        if (content / VOICES).is_dir() else []
    edited = {}
    for relative, text in files.items():
        new_text = apply_edits(text, edits_for(text, [l for l in lines if l.file == relative],
                                               languages))
        if new_text != text:
            json.loads(new_text)  # an edit must leave the file valid
            edited[relative] = new_text

    for notice in sorted(notices):
        print(f"note: {notice}", file=sys.stderr)

    if args.check:
        for clip in to_make:
            print(f"to make: {clip.reference}")
        for path in stale:
            print(f"to remove: {path.relative_to(content).as_posix()}")
        for relative in edited:
            print(f"to update: {relative}")
        return 1 if to_make or stale or edited else 0

    failures = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = {pool.submit(make_clip, clip, content, settings): clip for clip in to_make}
        for future in concurrent.futures.as_completed(futures):
            clip = futures[future]
            try:
                manifest[clip.reference] = future.result()
            except Failure as failure:
                manifest.pop(clip.reference, None)
                failures.append(f"{clip.lines[0].name()} ({clip.language}, {clip.lines[0].kind} "
                                f"line): {failure}")

    if failures:
        write_manifest(args.manifest, {r: e for r, e in manifest.items() if (content / r).is_file()})
        for failure in sorted(failures):
            print(f"error: {failure}", file=sys.stderr)
        print(f"{len(failures)} clip(s) could not be made; the content files are unchanged",
              file=sys.stderr)
        return 1

    for path in stale:
        path.unlink()
    for folder in sorted((content / VOICES).rglob("*"), reverse=True):
        if folder.is_dir() and not any(folder.iterdir()):
            folder.rmdir()
    for relative, new_text in edited.items():
        (content / relative).write_text(new_text, encoding="utf-8")
    write_manifest(args.manifest, {reference: manifest[reference] for reference in clips})

    spoken = [line for line in lines if line.clips]
    total = sum(manifest[reference]["bytes"] for reference in clips)
    print(f"voices: {len(spoken)} lines, {len(clips)} clips in {len(languages)} languages "
          f"({len(to_make)} made, {len(stale)} removed, {len(edited)} files updated); "
          f"{total / 1e6:.2f} MB of {settings['budgetBytes'] / 1e6:.2f} MB")
    for kind in ("character", "guest", "ending"):
        of_kind = [c for c in clips.values() if c.lines[0].kind == kind]
        if of_kind:
            longest = max(of_kind, key=lambda c: manifest[c.reference]["seconds"])
            print(f"  longest {kind} clip: {manifest[longest.reference]['seconds']:.2f} s of "
                  f"{settings['limits'][kind]} s ({longest.reference})")
    if total > settings["budgetBytes"]:
        print(f"error: the voices take {total} bytes, more than the budget of "
              f"{settings['budgetBytes']}; lower the Opus bitrate or shorten lines",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as failure:
        print(f"error: {failure}", file=sys.stderr)
        sys.exit(1)
