#!/usr/bin/env bash
# The local game server links no screen: not one function or object that the screens library
# defines is defined in the server's executable. The client, which links the screens, is the
# control: it must hold them, or the check would prove nothing.
#   links-no-screen.sh <libgame_screens.a> <zug_server> <zug_client>
set -euo pipefail
screens="$1" server="$2" client="$3"
list="$(mktemp)" found="$(mktemp)"
trap 'rm -f "$list" "$found"' EXIT
# The external functions and objects the screens library defines, one name a line.
nm --defined-only -g "$screens" 2>/dev/null | awk 'NF == 3 && $2 ~ /^[TDBR]$/ {print $3}' |
  sort -u >"$list"
[ -s "$list" ] || { echo "links-no-screen: $screens defines nothing" >&2; exit 1; }
in_program() { nm --defined-only -g "$1" | awk 'NF == 3 {print $3}' | sort -u | comm -12 - "$list"; }
in_program "$server" >"$found"
if [ -s "$found" ]; then
  echo "links-no-screen: $server defines $(wc -l <"$found") names of the screens, such as:" >&2
  c++filt <"$found" | head -n 5 >&2
  exit 1
fi
in_program "$client" >"$found"
[ -s "$found" ] || { echo "links-no-screen: the client holds no screen either; the check proves nothing" >&2; exit 1; }
echo "links-no-screen: the server holds none of the $(wc -l <"$list") names the screens define"
