#!/usr/bin/env python3
"""Writes the voice-line recipes of the bingo game, in English and Spanish, in a female and a male voice, as
vo_<language>_<f|m>_<name>.json: the caller's calls into assets/sounds, and every card's name into its language's
deck bundle (deck/english/sounds, deck/spanish/sounds), with the voice lines the language's table names. The build
speaks them with espeak-ng. Run it again after a card's name changes: the names are read from the tables,
deck/<language>/text/default_deck_<language>.json.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
GAME = os.path.dirname(HERE)
SOUNDS = os.path.join(GAME, "assets", "sounds")
DECK = os.path.join(GAME, "deck")
LANGUAGES = {"en": "english", "es": "spanish"}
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
    # The game clock's warnings.
    "one_minute": ("One minute left!", "¡Queda un minuto!"),
    "thirty_seconds": ("Thirty seconds!", "¡Treinta segundos!"),
    "ten_seconds": ("Ten seconds!", "¡Diez segundos!"),
    # The title's call on the start screen, and the end's blackout, in each brand's words.
    "title": ("Lottery bingo!", "¡Lotería!"),
    "title_zw": ("Let's play bingo!", "¡A jugar bingo!"),
    "blackout_zw": ("Full card!", "¡Tabla llena!"),
}


def write(folder, name, text, language, voice, variant):
    recipe = {"speak": text, "voice": VOICES[language], "variant": variant, "speed": 150}
    with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(recipe, f, ensure_ascii=False)
        f.write("\n")


def clear(folder):
    for old in os.listdir(folder):
        if old.startswith("vo_"):
            os.remove(os.path.join(folder, old))


def main():
    count = 0
    clear(SOUNDS)
    for key, (en, es) in CALLS.items():
        for language, text in (("en", en), ("es", es)):
            for voice, variant in (("f", "f3"), ("m", "m3")):
                write(SOUNDS, "vo_%s_%s_%s" % (language, voice, key), text, language, voice, variant)
                count += 1
    for language, name in LANGUAGES.items():
        folder = os.path.join(DECK, name, "sounds")
        clear(folder)
        table = json.load(open(os.path.join(DECK, name, "text", "default_deck_%s.json" % name), encoding="utf-8"))
        for entry in table["Entries"]:
            for vo in entry["VOs"]:
                voice, variant = ("m", "m3") if vo["Type"] == 1 else ("f", "f3")
                write(folder, vo["VO"], entry["Label"], language, voice, variant)
                count += 1
    print("%d voice lines" % count)


if __name__ == "__main__":
    main()
