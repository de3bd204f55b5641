#!/usr/bin/env python3
"""Writes the voice-line recipes of the bingo game: every card's name and the caller's calls, in English and
Spanish, in a female and a male voice, as assets/sounds/vo_<language>_<f|m>_<name>.json. The build speaks them with
espeak-ng. Run it again after a card's name changes: the names are read from rules/deck.cpp.
"""
import json
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
GAME = os.path.dirname(HERE)
SOUNDS = os.path.join(GAME, "assets", "sounds")
VOICES = {"en": "en-us", "es": "es-419"}
CALLS = {
    "buena": ("Buena!", "¡Buena!"),
    "blackout": ("Blackout!", "¡Llenas!"),
    "time_up": ("Time's up!", "¡Se acabó el tiempo!"),
    "bonus": ("Bonus!", "¡Bono!"),
    "perfect_game": ("Perfect game!", "¡Juego perfecto!"),
    "free_pick": ("Pick any card!", "¡Escoge una carta!"),
    "quick_three": ("Quick three!", "¡Tres rápidas!"),
    "freeze": ("Time freeze!", "¡Tiempo congelado!"),
    "good": ("Good!", "¡Bien!"),
    "excellent": ("Excellent!", "¡Excelente!"),
    "fantastic": ("Fantastic!", "¡Fantástico!"),
    # The caller's cheers as a streak climbs its levels.
    "shout_1": ("Yeah!", "¡Eso!"),
    "shout_2": ("Woo hoo!", "¡Ándale!"),
    "shout_3": ("Arriba!", "¡Arriba!"),
    "shout_4": ("Olé, olé!", "¡Ajúa!"),
    "wild": ("Wild card!", "¡Comodín!"),
    # The countdown's counts and its start.
    "three": ("Three!", "¡Tres!"),
    "two": ("Two!", "¡Dos!"),
    "one": ("One!", "¡Uno!"),
    "lets_go": ("Let's go!", "¡Vámonos!"),
    # The title's call on the start screen, and the end's blackout, in each brand's words.
    "title": ("Lottery bingo!", "¡Lotería!"),
    "title_zw": ("Let's play bingo!", "¡A jugar bingo!"),
    "blackout_zw": ("Full card!", "¡Tabla llena!"),
}


def cards():
    text = open(os.path.join(GAME, "rules", "deck.cpp"), encoding="utf-8").read()
    standard = re.findall(r'\{"([a-z_]+)", C::\w+, "([^"]+)", "([^"]+)"\}', text)
    wild = re.findall(r'\{(\d+), C::(\w+), "([^"]+)", "([^"]+)", \d+\}', text)
    return [(key, en, es) for key, en, es in standard] + [
        ("wild_" + re.sub(r"(?<!^)([A-Z])", r"_\1", cat).lower(), en, es) for _, cat, en, es in wild]


def main():
    lines = cards() + [(key, en, es) for key, (en, es) in CALLS.items()]
    for old in os.listdir(SOUNDS):
        if old.startswith("vo_"):
            os.remove(os.path.join(SOUNDS, old))
    for key, en, es in lines:
        for language, text in (("en", en), ("es", es)):
            for voice, variant in (("f", "f3"), ("m", "m3")):
                recipe = {"speak": text, "voice": VOICES[language], "variant": variant, "speed": 150}
                path = os.path.join(SOUNDS, "vo_%s_%s_%s.json" % (language, voice, key))
                with open(path, "w", encoding="utf-8") as f:
                    json.dump(recipe, f, ensure_ascii=False)
                    f.write("\n")
    print("%d voice lines" % (len(lines) * 4))


if __name__ == "__main__":
    main()
