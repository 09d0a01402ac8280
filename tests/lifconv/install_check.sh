#!/bin/sh
# Installs the build into a temporary prefix and checks what lands there: both programs, the
# viewer under its DOS name and stripped, the samples and the pattern library under names of
# their own, and the man pages naming that prefix (rendered when man is here).
# Usage: install_check.sh BUILD_DIR
set -eu
build=$1
prefix=$(mktemp -d "${TMPDIR:-/tmp}/kelmar-install-XXXXXX")
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "install check: $*" >&2; exit 1; }
for program in bin/kelmar bin/lifconv share/kelmar/KELMARVW.COM; do
  [ -x "$prefix/$program" ] || fail "$program missing or not executable"
done
for name in GLIDER RPENTO ACORN SPACESHP GLIDEGUN STILLIFE CYCLES1 CYCLES2 \
            GOSPER LWSS MWSS HWSS LIBGLIDR LIBRPENT LIBACORN DIEHARD PULSAR PENTADEC QUEENBEE; do
  [ -s "$prefix/share/kelmar/$name.LIF" ] || fail "share/kelmar/$name.LIF missing"
done
if command -v file >/dev/null 2>&1; then
  file "$prefix/share/kelmar/KELMARVW.COM" | grep -q 'not stripped' && fail "the viewer is not stripped"
fi
[ -f "$prefix/share/man/man6/kelmar.6" ] || fail "kelmar.6 missing"
[ -f "$prefix/share/man/man1/lifconv.1" ] || fail "lifconv.1 missing"
for page in man6/kelmar.6 man1/lifconv.1; do
  grep -q "$prefix/share/kelmar" "$prefix/share/man/$page" || fail "$page does not name $prefix"
  ! grep -q /usr/local "$prefix/share/man/$page" || fail "$page names /usr/local"
done

"$prefix/bin/lifconv" --version | grep -q '^lifconv' || fail "installed lifconv does not run"
"$prefix/bin/kelmar" --version | grep -q '^kelmar' || fail "installed kelmar does not run"

if command -v man >/dev/null 2>&1; then
  for page in man6/kelmar.6 man1/lifconv.1; do
    warnings=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/$page" 2>&1 >/dev/null) ||
      fail "man cannot render $page"
    [ -z "$warnings" ] || fail "$page: $warnings"
    MANWIDTH=80 man -l "$prefix/share/man/$page" 2>/dev/null | grep -q 'EXIT STATUS' ||
      fail "$page renders without its sections"
  done
fi
echo "install check: ok"
