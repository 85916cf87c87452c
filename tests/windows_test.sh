#!/usr/bin/env bash
# The Windows build's tests, under Wine (scripts/windows.sh --test runs them after a build):
#  1. the unit tests that need no window (golden frames, replays, saves...), the test binary
#     built for Windows;
#  2. the headless driver plays a game, records it, and the recording plays back exactly;
#  3. the zip unpacked into an empty folder whose path has spaces and letters beyond ASCII, the
#     game started from there in a real window (Xvfb): launcher, Start, a game on the pond,
#     closed with Alt+F4, its settings saved in the registry (HKCU\Software\Morvane\Tarvelle
#     Free, read back with `reg query`; a "Sleep" put there with `reg add` beforehand is the
#     pause the game was played with, as its replay in %APPDATA% tells); the level editor from
#     the same folder draws a new pack's picture and proves a level at the three difficulties.
#     A DLL missing from the zip fails here: nothing but the zip's own folder is searched.
#   windows_test.sh BUILD_DIR ZIP   (with WINEPREFIX and WINEPATH set by scripts/windows-env.sh)
set -uo pipefail
build=$1 zip=$2
tmp=$(mktemp -d)
pid=
failures=0
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
pass() { echo "PASS: $*"; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
run() { nice -n 10 wine "$@"; }

# 1. Unit tests, in one process (ctest on Linux gives each its own). The music's (MusicTest)
# play the pre-rendered tunes here. Left out: the missing xdg-open check (Linux's handler) and
# the synthesizer's soundfont and library (Windows has neither).
# The actor report looks at every actor alive, so it runs in a process of its own.
skip="LauncherLinks.AMissingDesktopHandlerIsReportedAtOnce:MusicSoundFont.*:MusicLibrary.*"
alone="ActorReportTest.*"
unit() { SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy run "$build/tarvelle_tests.exe" "$@"; }
if unit --gtest_filter="-$skip:$alone" --gtest_brief=1 >"$tmp/unit" 2>&1 &&
    unit --gtest_filter="$alone" --gtest_brief=1 >>"$tmp/unit" 2>&1; then
  pass "unit tests: $(grep -E '^\[  PASSED  \]' "$tmp/unit" | tr -d '\r' | tr '\n' ' ')"
else
  grep -v "music is off" "$tmp/unit" | tail -60
  fail "unit tests"
fi

# 2. A recorded game plays back exactly, and the driver's output has no "\r".
home=$tmp/drive-home
mkdir -p "$home"
printf 'difficulty 1\nstart 1\nframes 300\ntap Right\nframes 200\ntap Up\nframes 300\nstate\n' \
  >"$tmp/play.txt"
if run "$build/tarvelle-drive.exe" --data "$build" --home "$home" --seed 7 --record \
    "$tmp/play.txt" >"$tmp/drive.out" 2>"$tmp/drive.err"; then
  replay=$(find "$home" -name '*.tvr' | head -1)
  if grep -q $'\r' "$tmp/drive.out"; then
    fail "the driver's output has CR LF line ends"
  elif [ -z "$replay" ]; then
    fail "no replay was recorded"; cat "$tmp/drive.err"
  elif run "$build/tarvelle-drive.exe" --data "$build" --replay "$replay" 2>&1 |
      grep -q '"replay":"exact"'; then
    pass "a recorded game plays back exactly"
  else
    fail "the recorded game did not play back exactly"
  fi
else
  fail "tarvelle-drive"; cat "$tmp/drive.err"
fi

# 3. The zip in a folder of its own, the game in a real window.
if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
  fail "xvfb-run and xdotool are needed for the window test"
else
  folder="$tmp/Spiele für Jörg/Tarvelle ÅÉ"
  mkdir -p "$folder"
  (cd "$folder" && unzip -q "$zip")
  exe=$(find "$folder" -name Tarvelle.exe | head -1)
  appdata="$WINEPREFIX/drive_c/users/$(whoami)/AppData/Roaming/Morvane"
  rm -rf "$appdata"
  key='HKCU\Software\Morvane\Tarvelle Free'
  run reg delete "$key" /f >/dev/null 2>&1
  run reg add "$key" /v Sleep /t REG_DWORD /d 3 /f >/dev/null 2>&1
  # Wine's server and desktop, still alive for a few seconds after the tests above, were started
  # without an X display; windows made through them would fail. The window test starts afresh.
  wineserver -k 2>/dev/null
  wineserver -w
  if WINEPATH= xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
      bash "$(dirname "$0")/windows_window_test.sh" "$exe" "$tmp/shot.png"; then
    run reg query "$key" 2>/dev/null | tr -d '\r' >"$tmp/key"
    replay=$(find "$appdata/Tarvelle/replays" -name '*.tvr' 2>/dev/null | head -1)
    missing=
    for value in "SFXVol REG_DWORD 0x8" "MusVol REG_DWORD 0x7" "Diff REG_DWORD 0x2" \
        "Level REG_DWORD 0x1" "Sleep REG_DWORD 0x3"; do
      awk '{ print $1, $2, $3 }' "$tmp/key" | grep -qx "$value" || missing="$missing, $value"
    done
    if [ -n "$missing" ] || [ -e "$appdata/Tarvelle Free/settings.conf" ]; then
      fail "the settings in the registry (missing${missing:-: none, but settings.conf was made})"
      cat "$tmp/key"
    elif [ -z "$replay" ]; then
      fail "the game in the window was not recorded under %APPDATA%"
    elif ! run "$build/tarvelle-drive.exe" --data "$build" --replay "$replay" 2>/dev/null |
        grep -q '"settings":{"difficulty":2,"sleep":3}'; then
      fail "the game was not played with the \"Sleep\" set in the registry"
    else
      pass "the game from the unpacked zip: launcher, Start, the pond; settings in the registry"
    fi
    # 4. The level editor beside the game.
    editor=$(dirname "$exe")/TarvelleEditor.exe
    SDL_AUDIODRIVER=dummy run "$editor" --prove "$(dirname "$exe")/LevelsFree.dat" 2>&1 |
      tr -d '\r' >"$tmp/proof"
    if ! SDL_VIDEODRIVER=dummy run "$editor" --shot "$tmp/editor.png" "$tmp/new pack.dat" \
        >/dev/null 2>&1 || [ ! -s "$tmp/editor.png" ]; then
      fail "the level editor from the unpacked zip: no picture"
    elif [ "$(grep -c '^result [123] 1 ' "$tmp/proof")" != 3 ]; then
      fail "the level editor from the unpacked zip: level 1 not proved"; tail -5 "$tmp/proof"
    else
      pass "the level editor from the unpacked zip: a new pack drawn, level 1 proved"
    fi
  else
    fail "the game from the unpacked zip"
  fi
fi

echo "Windows: $((4 - failures)) passed, $failures failed"
[ $failures = 0 ]
