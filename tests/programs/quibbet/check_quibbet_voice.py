"""Each spoken word of the alphabet book must be understood for what it says.

A speech recogniser (pocketsphinx, Debian's pocketsphinx and pocketsphinx-en-us) listens to each
word's sound with a grammar of all the words of its library, so a word that sounds like another one
of the same category fails. Without the recogniser the check is skipped.

    check_quibbet_voice.py ART_FOLDER [--report]

--report prints what was heard for every word.
"""

import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools", "art"))

from programs import quibbet  # noqa: E402

SKIP = 77


def heard_as(recogniser, grammar, sound, tmp):
    # The recogniser wants 16 kHz; a little silence around the word helps it find the start.
    heard_file = os.path.join(tmp, "heard.wav")
    subprocess.run(["sox", sound, "-r", "16000", "-c", "1", "-b", "16", heard_file, "pad", "0.3", "0.3"], check=True)
    result = subprocess.run([recogniser, "-infile", heard_file, "-jsgf", grammar, "-logfn", os.devnull],
                            capture_output=True, text=True, timeout=60)
    lines = [line for line in result.stdout.splitlines() if line.strip()]
    return lines[-1].strip() if lines else ""


def main(argv):
    art = argv[1]
    report = "--report" in argv
    recogniser = shutil.which("pocketsphinx_continuous")
    if not recogniser or not shutil.which("sox"):
        print("skipped: no pocketsphinx_continuous or sox")
        return SKIP
    wrong, count = [], 0
    with tempfile.TemporaryDirectory() as tmp:
        for file_name, _, _, words in quibbet.LIBRARIES:
            stem = quibbet.library_stem(file_name)
            said = {entry[0]: (entry[2] if len(entry) > 2 else entry[0]).lower() for entry in words}
            grammar = os.path.join(tmp, stem + ".jsgf")
            with open(grammar, "w") as f:
                alternatives = " | ".join(f"( {text} )" for text in said.values())
                f.write(f"#JSGF V1.0;\ngrammar words;\npublic <word> = {alternatives};\n")
            for word, text in said.items():
                sound = os.path.join(art, stem, quibbet.sound_name(word) + ".wav")
                heard = heard_as(recogniser, grammar, sound, tmp)
                count += 1
                if report:
                    print(f"{stem} {word!r}: heard {heard!r}")
                if heard != text:
                    wrong.append(f"{stem}: '{word}' says '{text}' but was heard as '{heard}'")
    for line in wrong:
        print(line)
    print(f"{count - len(wrong)} passed, {len(wrong)} failed")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
