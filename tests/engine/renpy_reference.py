#!/usr/bin/env python3
"""Plays a Ren'Py game as Ren'Py runs it, on every path, from Ren'Py's own
reading of its scripts (Debian's python3-renpy and renpy), to tell what a
port must show.

Usage: renpy_reference.py GAME_FOLDER

The folder holds scriptfiles.txt and the name lists that scriptfold --init
writes there. Ren'Py's parser reads each listed script, and the init code
(defines, defaults, init python) of every script under game/, run first in
Ren'Py's order with Ren'Py's own names as a shipped game sees them
(config.developer is False; renpy.input gives its default); the statements are
then run here as Ren'Py runs them: say statements and menus are shown, the
game's variables live in one namespace where defines, defaults and Python
lines run (a line that fails, such as a call of Ren'Py's own functions,
changes nothing), and jumps, calls, returns, conditions and loops follow
Ren'Py's chaining of the statements. A "call screen" of a screen of the
game folder (every .rpy there, read by Ren'Py's screen language parser)
offers the buttons shown now whose action jumps, calls or returns, as a
menu does; the chosen action then runs as Ren'Py runs it. Every other
statement only moves on.

Prints, for each path through the game, a line "path: N N ..." with the
numbers of the choices taken (among those shown), then the lines shown as
tests/engine/player.lua prints them, then "(end)".
"""
import os
import sys

RENPY_HOME = "/usr/share/games/renpy"
sys.path.insert(0, RENPY_HOME)
import renpy  # noqa: E402

renpy.import_all()
import renpy.ast  # noqa: E402
import renpy.parser  # noqa: E402
import renpy.sl2.slparser  # noqa: E402
import renpy.sl2.slast  # noqa: E402


class _Context:
    init_phase = True


class _Script:
    def __getattr__(self, name):
        return None


# The parser asks the running game for its context and script; stand-ins do.
renpy.game.contexts = [_Context()]
renpy.game.script = _Script()

# The statements a game's common code registers at start-up; here each one
# is read to the end of its line and does nothing.
for _name in ("play", "play music", "play sound", "queue", "queue music", "queue sound", "stop",
              "stop music", "stop sound", "pause", "voice", "nvl", "nvl clear", "nvl show", "nvl hide",
              "window", "window show", "window hide", "window auto", "show screen", "hide screen",
              "call screen"):
    renpy.statements.register(_name, parse=lambda lexer: lexer.rest())

# The screen language's statements, registered as Ren'Py does at start-up.
renpy.sl2.slparser.init()

MAX_STEPS = 100000
MAX_PATHS = 2000


class Jump:
    def __init__(self, label):
        self.label = label


class Call(Jump):
    pass


class Return:
    def __init__(self, value=None):
        self.value = value


class SetVariable:
    def __init__(self, name, value):
        self.name, self.value = name, value


class SetScreenVariable(SetVariable):
    pass


class SetField:
    def __init__(self, obj, field, value):
        self.obj, self.field, self.value = obj, field, value


# The names the screens' actions and texts use, beside the game's variables.
SCREEN_NAMES = {"Jump": Jump, "Call": Call, "Return": Return, "SetVariable": SetVariable,
                "SetScreenVariable": SetScreenVariable, "SetField": SetField, "_": lambda text: text}
BUTTONS = {"_textbutton": "textbutton", "_imagebutton": "imagebutton", "Button": "button", "_hotspot": "hotspot"}


def read_list(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\r\n") for line in f if not line.startswith("//")]


def display_names(folder):
    shorts = read_list(os.path.join(folder, "charnames.txt"))
    displays = read_list(os.path.join(folder, "charnames_fixed.txt"))
    names = {}
    for short, display in zip(shorts, displays):
        names.setdefault(short, display)
    return names


def walk(nodes):
    for node in nodes or []:
        yield node
        for block in blocks_of(node):
            yield from walk(block)


def blocks_of(node):
    if isinstance(node, renpy.ast.If):
        return [block for _, block in node.entries]
    if isinstance(node, renpy.ast.Menu):
        return [block for _, _, block in node.items if block]
    block = getattr(node, "block", None)
    return [block] if isinstance(block, list) else []


def load_game(folder):
    files = []
    for script in read_list(os.path.join(folder, "scriptfiles.txt")):
        files.append(parse(os.path.join(folder, script), script))
    labels = {}
    screens = {}
    for root, _, names in os.walk(os.path.join(folder, "game")):
        for name in sorted(names):
            if name.endswith(".rpy"):
                for node in walk(renpy.parser.parse(os.path.join(root, name)) or []):
                    if isinstance(node, renpy.ast.Screen):
                        screens.setdefault(node.screen.name, node.screen)
    for nodes in files:
        for node in walk(nodes):
            if isinstance(node, renpy.ast.Label):
                labels.setdefault(node.name, node)
    return files, labels, screens


def parse(path, name, listed=True):
    """The statements of a script. A listed script that the parser refuses
    stops the run; another one (a screen that needs Ren'Py's screen
    language, say) is passed over with a note."""
    nodes = renpy.parser.parse(path)
    if nodes is None:
        errors = "; ".join(renpy.parser.get_parse_errors())
        if listed:
            sys.exit("Ren'Py does not read " + name + ": " + errors)
        print("note: init code of " + name + " not read: " + errors, file=sys.stderr)
        return []
    renpy.ast.chain_block(nodes, None)
    return nodes


def game_scripts(folder):
    """Every script of the game folder, in the order Ren'Py loads them: by
    the path in the game folder without ".rpy"."""
    game = os.path.join(folder, "game")
    found = []
    for top, dirs, names in os.walk(game):
        dirs[:] = [d for d in dirs if not d.startswith(".")]
        for name in names:
            if name.endswith(".rpy"):
                relative = os.path.relpath(os.path.join(top, name), game).replace(os.sep, "/")
                found.append((relative[:-4], os.path.join(top, name)))
    return [path for _, path in sorted(found)]


class Persistent:
    def __getattr__(self, name):
        return None


def renpy_input(prompt="", default="", **properties):
    return default


class Config:
    """Ren'Py's config: developer "auto" is False in a shipped game."""
    def __init__(self):
        self.developer = False
        self.sound = True

    def __setattr__(self, name, value):
        if name == "developer" and value == "auto":
            value = False
        object.__setattr__(self, name, value)


def shipped_store():
    """Ren'Py's own names as a shipped game on no platform of Ren'Py's sees them."""
    from types import SimpleNamespace
    return {
        "persistent": Persistent(),
        "config": Config(),
        "renpy": SimpleNamespace(android=False, ios=False, mobile=False, emscripten=False, windows=False,
                                 macintosh=False, linux=False, input=renpy_input),
    }


def namespace(store, name):
    if name == "store":
        return None
    return store.get(name[len("store."):])


def init_code(folder):
    """The init blocks of every script of the game, in the order Ren'Py runs
    them: by priority, then file, then line."""
    initcode = []
    for path in game_scripts(folder):
        initcode.extend((node.priority, node.block) for node in walk(parse(path, path, False))
                        if isinstance(node, renpy.ast.Init))
    initcode.sort(key=lambda item: item[0])
    return initcode


def start_store(initcode):
    """Runs the game's init code, then its defaults (the first one of a name counts)."""
    store = shipped_store()
    defaults = []
    for _, block in initcode:
        for node in block:
            if isinstance(node, renpy.ast.Default):
                defaults.append(node)
            elif isinstance(node, renpy.ast.Define):
                set_value(store, node)
            elif isinstance(node, renpy.ast.Python):
                try:
                    exec(node.code.source, store)
                except Exception:
                    pass
    given = set()
    for node in defaults:
        if (node.store, node.varname) not in given:
            given.add((node.store, node.varname))
            set_value(store, node)
    return store


def set_value(store, node):
    try:
        value = eval(node.code.source, store)
    except Exception:
        return
    space = namespace(store, node.store)
    if node.store == "store":
        store[node.varname] = value
    elif space is not None:
        setattr(space, node.varname, value)


class Player:
    def __init__(self, initcode, labels, screens, names, choices):
        self.labels = labels
        self.screens = screens
        self.names = names
        self.store = start_store(initcode)
        self.store.update(SCREEN_NAMES)
        self.choices = list(choices)
        self.lines = []
        self.calls = []

    def show(self, who, what):
        speaker = self.names.get(who, who) if who else ""
        self.lines.append(speaker + ": " + what if speaker else what)

    def truth(self, condition):
        try:
            return bool(eval(condition, self.store))
        except Exception:
            return False

    def play(self):
        """Gives None when the path ends, or the choices of the menu it stops at."""
        node = self.labels["start"]
        for _ in range(MAX_STEPS):
            if node is None:
                if not self.calls:
                    return None
                node = self.calls.pop()
                continue
            node = self.step(node)
            if isinstance(node, list):
                return node
        raise RuntimeError("the story does not end")

    def step(self, node):
        if isinstance(node, renpy.ast.Say):
            self.show(node.who, node.what)
        elif isinstance(node, renpy.ast.Python):
            try:
                exec(node.code.source, self.store)
            except Exception:
                pass
        elif isinstance(node, renpy.ast.If):
            for condition, block in node.entries:
                if self.truth(condition):
                    return block[0]
        elif isinstance(node, renpy.ast.While):
            if self.truth(node.condition):
                return node.block[0]
        elif isinstance(node, renpy.ast.Jump):
            return self.labels[node.target]
        elif isinstance(node, renpy.ast.Call):
            self.calls.append(node.next)
            return self.labels[node.label]
        elif isinstance(node, renpy.ast.Return):
            return self.calls.pop() if self.calls else None
        elif isinstance(node, renpy.ast.Menu):
            return self.menu(node)
        elif isinstance(node, renpy.ast.UserStatement) and node.line.split()[:2] == ["call", "screen"]:
            return self.call_screen(node)
        return node.next

    def buttons(self, node, found):
        """Adds the buttons of the screen-language node shown now, as (text, action), to found."""
        if isinstance(node, renpy.sl2.slast.SLIf):
            for condition, block in node.entries:
                if condition is None or self.truth(condition):
                    self.buttons(block, found)
                    break
            return
        form = BUTTONS.get(getattr(getattr(node, "displayable", None), "__name__", ""))
        if form is None:
            for child in getattr(node, "children", []):
                self.buttons(child, found)
            return
        keywords = dict(node.keyword)
        if "sensitive" in keywords and not self.truth(keywords["sensitive"]):
            return
        try:
            action = eval(keywords.get("action", "None"), self.store)
        except Exception:
            return
        actions = action if isinstance(action, list) else [action]
        if not any(isinstance(a, (Jump, Return)) for a in actions):
            return
        found.append((self.button_text(node, form, keywords, actions), actions))

    def button_text(self, node, form, keywords, actions):
        """The text a button shows, or what stands for it: its alt, tooltip, image name or target."""
        if form == "textbutton" and node.positional:
            return eval(node.positional[0], self.store)
        for child in node.children if form == "button" else []:
            if getattr(child, "name", "") == "text" and child.positional:
                return eval(child.positional[0], self.store)
        for key in ("alt", "tooltip"):
            if key in keywords:
                return eval(keywords[key], self.store)
        for key in ("idle", "auto", "hover"):
            if key in keywords:
                name = os.path.splitext(os.path.basename(eval(keywords[key], self.store)))[0]
                return name.replace("_%s", "").replace("%s", "")
        chosen = next(a for a in actions if isinstance(a, (Jump, Return)))
        return chosen.label if isinstance(chosen, Jump) else chosen.value

    def call_screen(self, node):
        name = node.line.split()[2].split("(")[0]
        found = []
        if name in self.screens:
            self.buttons(self.screens[name], found)
        if not found:
            return node.next
        if not self.choices:
            return [text for text, _ in found]
        text, actions = found[self.choices.pop(0) - 1]
        self.lines.append("> " + text)
        for action in actions:
            if isinstance(action, SetVariable):
                self.store[action.name] = action.value
            elif isinstance(action, SetField):
                setattr(action.obj, action.field, action.value)
            elif isinstance(action, Call):
                self.calls.append(node.next)
                return self.labels[action.label]
            elif isinstance(action, Jump):
                return self.labels[action.label]
            elif isinstance(action, Return):
                self.store["_return"] = action.value
                return node.next
        return node.next

    def menu(self, node):
        chosen_set = eval(node.set, self.store) if node.set else None
        shown = []
        captions = []
        for label, condition, block in node.items:
            if block is None:
                captions.append(label)
            elif self.truth(condition) and (chosen_set is None or label not in chosen_set):
                shown.append((label, block))
        if captions:
            self.show(None, " ".join(captions))
        if not self.choices:
            return [label for label, _ in shown]
        k = self.choices.pop(0)
        label, block = shown[k - 1]
        self.lines.append("> " + label)
        if chosen_set is not None:
            if isinstance(chosen_set, list):
                chosen_set.append(label)
            else:
                chosen_set.add(label)
        return block[0]


def main():
    folder = sys.argv[1]
    _, labels, screens = load_game(folder)
    initcode = init_code(folder)
    names = display_names(folder)
    pending = [[]]
    paths = 0
    while pending:
        choices = pending.pop()
        player = Player(initcode, labels, screens, names, choices)
        shown = player.play()
        if shown is not None:
            pending.extend(choices + [k] for k in range(len(shown), 0, -1))
            continue
        paths += 1
        if paths > MAX_PATHS:
            sys.exit("more than %d paths" % MAX_PATHS)
        print("path: " + " ".join(str(k) for k in choices))
        for line in player.lines:
            print(line)
        print("(end)")


if __name__ == "__main__":
    main()
