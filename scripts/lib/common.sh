# What every script needs to know. Sourced, never run.
# shellcheck shell=bash disable=SC2034

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# The install folder that programs and tests use; a build in another folder sets KOVA_INSTALL to its own.
install=${KOVA_INSTALL:-$root/build/kova}
# Downloads, Wine's files and slow outside builds, shared by all of the user's checkouts.
cache=${KOVA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kova}

say() { echo "${0##*/}: $*" >&2; }
die() { say "$@"; exit 1; }

# Lists the processes that have the given file open, one "number command line" a line.
processes_with_open() {
  local file pids
  file=$(realpath "$1")
  pids=$(find /proc/[0-9]*/fd -maxdepth 1 -lname "$file" 2>/dev/null | cut -d/ -f3 | sort -un | paste -sd,)
  [ -z "$pids" ] || ps -o pid=,args= -p "$pids"
}

# The name by which a Windows program knows an absolute Unix path.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# Points Wine at a prefix: the one that scripts/desktop made for us, or else the shared one.
use_wine() {
  export KOVA_WINE=$cache/wine/wine WINEPREFIX=${KOVA_WINE_PREFIX:-$cache/wine/prefix}
  export WINEARCH=win32 WINELOADERNOEXEC=1 WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES='mscoree,mshtml,winedbg.exe,winemenubuilder.exe='
  wineserver=/usr/lib/wine/wineserver64
}

# Makes a new Wine prefix in the given folder. The system's DLLs, which nothing writes to, are hard links.
copy_pristine_prefix() {
  rm -rf "$1"
  cp -al "$cache/wine/pristine" "$1"
  (cd "$cache/wine/pristine" && cp --remove-destination --parents ./*.reg drive_c/windows/*.ini "$1")
}
