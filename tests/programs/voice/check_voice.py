"""Each spoken word of the counting game must be understood for what it says.

A speech recogniser (pocketsphinx, Debian's pocketsphinx and pocketsphinx-en-us) listens to each
word with a grammar of all the game's words and phrases, so a word that sounds like another one
of them (a clipped "five" heard as "nine") fails. Without the recogniser the check is skipped.
"""

import os
import shutil
import subprocess
import sys
import tempfile

# CTest counts the test as skipped on this exit code (its SKIP_RETURN_CODE).
SKIPPED = 77

# Sound name: what the voice says.
WORDS = {
    "how": "how many", "one": "one", "two": "two", "three": "three", "four": "four", "five": "five",
    "six": "six", "seven": "seven", "eight": "eight", "nine": "nine", "ten": "ten",
    "rab": "rabbit", "rabs": "rabbits", "squirrel": "squirrel", "squirrels": "squirrels",
    "swan": "swan", "swans": "swans", "duck": "duck", "ducks": "ducks", "fish": "fish",
    "crab": "crab", "crabs": "crabs", "bee": "bee", "bees": "bees",
    "butter": "butterfly", "butters": "butterflies",
    "plus": "plus", "minus": "minus", "equals": "equals",
    "awe": "awesome", "excel": "excellent", "good": "good job", "the": "the answer is",
}


def main():
    art = sys.argv[1]
    recogniser = shutil.which("pocketsphinx_continuous")
    if not recogniser or not shutil.which("sox"):
        print("skipped: no pocketsphinx_continuous or sox")
        return SKIPPED
    with tempfile.TemporaryDirectory() as tmp:
        grammar = os.path.join(tmp, "words.jsgf")
        with open(grammar, "w") as f:
            alternatives = " | ".join(f"( {text} )" for text in WORDS.values())
            f.write(f"#JSGF V1.0;\ngrammar words;\npublic <word> = {alternatives};\n")
        wrong = []
        for name, text in WORDS.items():
            # The recogniser wants 16 kHz; a little silence around the word helps it find the start.
            heard_file = os.path.join(tmp, name + ".wav")
            subprocess.run(["sox", os.path.join(art, name + ".wav"), "-r", "16000", "-c", "1", "-b", "16",
                            heard_file, "pad", "0.3", "0.3"], check=True)
            result = subprocess.run([recogniser, "-infile", heard_file, "-jsgf", grammar, "-logfn", os.devnull],
                                    capture_output=True, text=True, timeout=60)
            lines = [line for line in result.stdout.splitlines() if line.strip()]
            heard = lines[-1].strip() if lines else ""
            if heard != text:
                wrong.append(f"{name}.wav says '{text}' but was heard as '{heard}'")
    for line in wrong:
        print(line)
    print(f"{len(WORDS) - len(wrong)} passed, {len(wrong)} failed")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
