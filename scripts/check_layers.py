#!/usr/bin/env python3
"""Checks that includes point down the layers only:
apps -> platform -> {render, content}; content -> game -> engine; render -> engine.

- A file may include headers of its own layer and of the layers below it. The renderer sits beside
  the game, not above it: it knows the engine's scene and components, and the platform hands it
  the game's theme.
- A platform backend (platform/<name>/) may include itself and the folders every backend shares:
  platform/headless (the scripted runner), platform/net (the machine's network),
  platform/openal (sound, which the browser's OpenAL emulation plays too) and platform/overlay
  (what the window and the page draw over the scene); never another backend.
- Inside engine/ the folders are sub-layers too (ENGINE_TIERS, lowest first): a folder may include
  itself and the folders of the tiers below its own, never a folder of its own tier. The object
  model (core/) sits above the plain services it owns (input, prefs) and below the systems whose
  components it holds (physics, audio, ui, scene); runtime/ (the engine that installs those
  systems in the world) is the top.
- engine/ and game/ use the C++ standard library and the operating system only: their <...>
  includes must be standard headers or the POSIX headers listed below.
- A library exports only the headers other libraries use. A header the others must not include
  says so on the line after its `#pragma once`: `// Private to engine/.` (the library's folder:
  engine/, game/, content/, render/ or a platform/<name>/ backend). Only files inside that
  folder may include it; the tests, benchmarks and fuzz harnesses, which are not checked, may.

Prints one line per fault as FILE:LINE: what is wrong, and exits 1 when there is any.
Usage: scripts/check_layers.py [ROOT]
"""
import os
import re
import sys

LAYERS = ["engine", "game", "content", "render", "platform", "apps"]
# What each layer may include besides itself.
BELOW = {
    "engine": set(),
    "game": {"engine"},
    "content": {"game", "engine"},
    "render": {"engine"},
    "platform": {"render", "content", "game", "engine"},
    "apps": {"platform", "render", "content", "game", "engine"},
}
# engine/'s folders, lowest tier first.
ENGINE_TIERS = [
    ["math"],                                    # vectors, quaternions, saturating sums
    ["text", "system"],                          # formatting, UTF-8; threads, clocks, the URL opener
    ["input", "prefs", "mesh", "net", "ads"],    # plain services, no scene objects
    ["core"],                                    # the object model and the world's frame loop
    ["scene", "physics", "audio", "ui"],         # components and the systems that run them
    ["runtime"],                                 # the engine: the world with its systems installed
]
ENGINE_TIER = {folder: rank for rank, folders in enumerate(ENGINE_TIERS) for folder in folders}
# The platform folders every backend may include.
SHARED = ("headless", "net", "openal", "overlay")

# The operating system as engine/ and game/ may use it (the store's files and writer thread,
# its signal watcher, the network probe's sockets).
POSIX = {
    "unistd.h", "fcntl.h", "signal.h", "pwd.h", "pthread.h", "dirent.h", "errno.h", "poll.h",
    "ifaddrs.h", "net/if.h", "netdb.h", "arpa/inet.h", "netinet/in.h", "sys/stat.h",
    "sys/types.h", "sys/socket.h", "sys/time.h", "sys/wait.h", "sys/file.h", "sys/mman.h",
}
STD = set("""
algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv chrono
cinttypes climits clocale cmath codecvt compare complex concepts condition_variable coroutine
csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque
exception execution filesystem format forward_list fstream functional future initializer_list
iomanip ios iosfwd iostream istream iterator latch limits list locale map memory memory_resource
mutex new numbers numeric optional ostream queue random ranges ratio regex scoped_allocator
semaphore set shared_mutex source_location span sstream stack stdexcept stop_token streambuf
string string_view syncstream system_error thread tuple type_traits typeindex typeinfo
unordered_map unordered_set utility valarray variant vector version experimental/coroutine
""".split())

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
PRIVATE = re.compile(r"^// Private to ([a-z_/]+)/\.$")
# A library's folder, as a private header names it.
LIBRARIES = ("engine", "game", "content", "render")


def library_of(path):
    parts = path.split("/")
    if parts[0] == "platform" and len(parts) > 2:
        return "platform/" + parts[1]
    return parts[0] if parts[0] in LIBRARIES else None


_private = {}


def private_scope(root, header):
    """The folder a header is private to (its marker line), or None; read once per header."""
    if header not in _private:
        scope = None
        try:
            with open(os.path.join(root, header), encoding="utf-8", errors="replace") as f:
                lines = [f.readline() for _ in range(2)]
            if lines[0].strip() == "#pragma once":
                m = PRIVATE.match(lines[1].rstrip("\n"))
                scope = m.group(1) if m else None
        except OSError:
            pass
        _private[header] = scope
    return _private[header]


def layer_of(path):
    top = path.split("/", 1)[0]
    return top if top in BELOW else None


def backend_of(path):
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == "platform" else None


def engine_folder_of(path):
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == "engine" else None


def engine_fault(rel, target):
    """What is wrong with an engine/ file including an engine/ header, or None."""
    mine, theirs = engine_folder_of(rel), engine_folder_of(target)
    if mine is None or theirs is None or mine == theirs:
        return None
    for folder in (mine, theirs):
        if folder not in ENGINE_TIER:
            return f"engine/{folder}/ has no tier in scripts/check_layers.py's ENGINE_TIERS"
    if ENGINE_TIER[theirs] >= ENGINE_TIER[mine]:
        side = "beside" if ENGINE_TIER[theirs] == ENGINE_TIER[mine] else "above"
        return f"engine/{mine}/ includes \"{target}\" from engine/{theirs}/, which sits {side} it"
    return None


def check_file(root, rel):
    faults = []
    here = layer_of(rel)
    if rel.endswith(".h"):
        scope = private_scope(root, rel)
        if scope is not None and scope != library_of(rel):
            faults.append(f"{rel}:2: says it is private to {scope}/, but its library is {library_of(rel)}/")
    with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            kind, target = m.groups()
            where = f"{rel}:{number}"
            if kind == '"':
                there = layer_of(target)
                if there is None:
                    continue
                scope = private_scope(root, target)
                if scope is not None and not rel.startswith(scope + "/"):
                    faults.append(f"{where}: \"{target}\" is private to {scope}/")
                    continue
                if there != here and there not in BELOW[here]:
                    faults.append(f"{where}: {here}/ includes \"{target}\" from {there}/, which it must not know")
                elif here == "engine" and there == "engine":
                    fault = engine_fault(rel, target)
                    if fault:
                        faults.append(f"{where}: {fault}")
                elif here == "platform" and there == "platform":
                    mine, theirs = backend_of(rel), backend_of(target)
                    if theirs not in (mine, *SHARED):
                        faults.append(f"{where}: platform/{mine}/ includes another backend's \"{target}\"")
            elif here in ("engine", "game") and target not in STD and target not in POSIX:
                faults.append(f"{where}: {here}/ includes <{target}>, outside the standard library and the OS")
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    faults = []
    for layer in LAYERS:
        for folder, _, files in os.walk(os.path.join(root, layer)):
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    rel = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
                    faults += check_file(root, rel)
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_layers: {len(faults)} include(s) break the layering", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
