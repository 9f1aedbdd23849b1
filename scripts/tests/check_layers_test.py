#!/usr/bin/env python3
"""Runs scripts/check_layers.py on small trees made for the purpose: a clean one must pass, and
each kind of fault must fail with a line naming the file, the line and what is wrong."""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check_layers.py")

CLEAN = {
    "engine/core/log.h": '#include <string>\n#include <unistd.h>\n',
    "engine/core/world.cpp": '#include "engine/core/log.h"\n#include "engine/input/input_state.h"\n'
                             '#include "engine/math/math.h"\n',
    "engine/physics/collider.cpp": '#include "engine/core/component.h"\n#include "engine/math/math.h"\n'
                                   '#include "engine/physics/z_sweep.h"\n',
    "engine/physics/z_sweep.h": '#pragma once\n// Private to engine/.\n#include <vector>\n',
    "platform/net/curl_library.h": '#pragma once\n// Private to platform/net/.\n',
    "platform/net/curl_library.cpp": '#include "platform/net/curl_library.h"\n',
    "engine/runtime/engine.cpp": '#include "engine/physics/physics_world.h"\n#include "engine/ui/ui_system.h"\n',
    "game/run/run.cpp": '#include "engine/core/log.h"\n#include <vector>\n',
    "content/content.cpp": '#include "game/run/run.h"\n',
    "platform/glfw/window.cpp": '#include "platform/headless/runner.h"\n#include "platform/net/web.h"\n'
                                '#include <GLFW/glfw3.h>\n',
    "platform/net/web.cpp": '#include <curl/curl.h>\n#include "engine/net/probe.h"\n',
    "apps/main.cpp": '#include "platform/glfw/window.h"\n',
    "render/renderer.cpp": '#include "engine/core/scene.h"\n',
}

# Each case: the file to add to the clean tree, its text, and what the fault line must say.
FAULTS = [
    ("engine/core/time.cpp", '#include <string>\n#include "game/run/run.h"\n',
     'engine/core/time.cpp:2: engine/ includes "game/run/run.h" from game/, which it must not know'),
    # Inside engine/: no include reaches up a tier, or across to a folder of the same tier.
    ("engine/core/transform.cpp", '#include "engine/physics/physics_world.h"\n',
     'engine/core/transform.cpp:1: engine/core/ includes "engine/physics/physics_world.h" from engine/physics/, '
     'which sits above it'),
    ("engine/ui/button.cpp", '#include "engine/core/component.h"\n#include "engine/audio/audio_source.h"\n',
     'engine/ui/button.cpp:2: engine/ui/ includes "engine/audio/audio_source.h" from engine/audio/, '
     'which sits beside it'),
    ("engine/widgets/panel.cpp", '#include "engine/core/component.h"\n',
     "engine/widgets/panel.cpp:1: engine/widgets/ has no tier in scripts/check_layers.py's ENGINE_TIERS"),
    # A library's private headers stay inside it.
    ("game/track/sweep.cpp", '#include "engine/physics/z_sweep.h"\n',
     'game/track/sweep.cpp:1: "engine/physics/z_sweep.h" is private to engine/'),
    ("platform/glfw/fetch.cpp", '#include "platform/net/curl_library.h"\n',
     'platform/glfw/fetch.cpp:1: "platform/net/curl_library.h" is private to platform/net/'),
    ("game/run/state.h", '#pragma once\n// Private to engine/.\n',
     "game/run/state.h:2: says it is private to engine/, but its library is game/"),
    ("game/track/tile.cpp", '#include "render/mesh.h"\n',
     'game/track/tile.cpp:1: game/ includes "render/mesh.h" from render/, which it must not know'),
    # The renderer sits beside the game: the platform hands it the theme.
    ("render/overlay.cpp", '#include "content/ui/ui_theme.h"\n',
     'render/overlay.cpp:1: render/ includes "content/ui/ui_theme.h" from content/, which it must not know'),
    ("render/scene.cpp", '#include "game/run/run.h"\n',
     'render/scene.cpp:1: render/ includes "game/run/run.h" from game/, which it must not know'),
    ("engine/audio/mixer.cpp", '#include <AL/al.h>\n',
     "engine/audio/mixer.cpp:1: engine/ includes <AL/al.h>, outside the standard library and the OS"),
    ("game/ui/panel.h", '  #  include <GLFW/glfw3.h>\n',
     "game/ui/panel.h:1: game/ includes <GLFW/glfw3.h>, outside the standard library and the OS"),
    ("platform/headless/runner.cpp", '#include "platform/glfw/window.h"\n',
     'platform/headless/runner.cpp:1: platform/headless/ includes another backend\'s "platform/glfw/window.h"'),
]


def make_tree(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def run_check(root):
    done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
    return done.returncode, done.stdout


def main():
    failures = []
    with tempfile.TemporaryDirectory() as root:
        make_tree(root, CLEAN)
        code, out = run_check(root)
        if code != 0 or out:
            failures.append(f"a clean tree fails (exit {code}):\n{out}")
    for rel, text, expected in FAULTS:
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, {**CLEAN, rel: text})
            code, out = run_check(root)
            if code != 1 or out.strip() != expected:
                failures.append(f"{rel}: expected exit 1 and\n  {expected}\ngot exit {code} and\n  {out.strip()}")
    for failure in failures:
        print("FAIL:", failure)
    print(f"check_layers_test: {len(FAULTS) + 1 - len(failures)} of {len(FAULTS) + 1} cases pass")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
