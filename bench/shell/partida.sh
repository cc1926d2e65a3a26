#!/usr/bin/env bash
# Start-up figure of Zelvo: time from starting the program to the sign-on dialog on screen, and
# the process's peak memory by then. Zelvo itself prints the time (QUIRAL_MEDE_PARTIDA) and ends
# once the dialog is shown; /usr/bin/time gives the wall time of the whole process and its peak RSS.
# Usage: bench/shell/partida.sh [RUNS]   BUILD_DIR: build folder (default build); QT_QPA_PLATFORM
#        offscreen unless DISPLAY is set. A fresh installation is made in a temporary folder.
set -euo pipefail
cd "$(dirname "$0")/../.."
BIN=${BUILD_DIR:-build}/bin
RODADAS=${1:-7}
[[ -x $BIN/Zelvo && -x $BIN/quiralctl ]] || { echo "partida: build Zelvo and quiralctl first ($BIN)" >&2; exit 1; }
[[ -n ${DISPLAY:-} ]] || export QT_QPA_PLATFORM=offscreen

pasta=$(mktemp -d /tmp/quiral-partida-XXXXXX)
trap 'rm -rf "$pasta"' EXIT
"$BIN/quiralctl" instala "$pasta/q" >/dev/null
"$BIN/quiralctl" migra --pasta "$pasta/q" >/dev/null   # what the launcher does before starting Zelvo

# Any message box is written to a file instead of waiting for an answer: none is expected.
export QUIRAL_HOME=$pasta/q QUIRAL_MEDE_PARTIDA=1 QUIRAL_MENSAGENS=$pasta/caixas
"$QUIRAL_HOME/Zelvo" 2>/dev/null || true   # first run warms the file cache, not counted

ms=() parede=() rss=()
for ((i = 0; i < RODADAS; i++)); do
  /usr/bin/time -f 'parede=%e rss_kb=%M' -o "$pasta/tempo" "$QUIRAL_HOME/Zelvo" 2>"$pasta/erro" || {
    echo "partida: Zelvo failed" >&2; cat "$pasta/erro" >&2; exit 1; }
  ms+=("$(sed -n 's/^partida_ms=//p' "$pasta/erro")")
  parede+=("$(sed -n 's/^parede=\([0-9.]*\).*/\1/p' "$pasta/tempo")")
  rss+=("$(sed -n 's/.*rss_kb=\([0-9]*\).*/\1/p' "$pasta/tempo")")
done

if [[ -s $pasta/caixas ]]; then echo "partida: unexpected message boxes:" >&2; cat "$pasta/caixas" >&2; exit 1; fi

mediana() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
echo "runs: $RODADAS (platform: ${QT_QPA_PLATFORM:-xcb})"
echo "main() to sign-on dialog shown: median $(mediana "${ms[@]}") ms (all: ${ms[*]})"
echo "whole process, exec to exit:    median $(mediana "${parede[@]}") s"
echo "peak resident memory:           median $(( $(mediana "${rss[@]}") / 1024 )) MiB (max $(( $(printf '%s\n' "${rss[@]}" | sort -n | tail -1) / 1024 )) MiB)"
