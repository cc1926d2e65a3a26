#!/usr/bin/env bash
# The scheduled tasks against a real installation with the built quiralctl: last month's report
# written as PDF, the backup refused with an open password file and made with a private one.
set -euo pipefail
BIN=${QUIRAL_BIN:?}
TAREFA=${QUIRAL_SRC:?}/packaging/quiral-tarefa
raiz=$(mktemp -d)
trap 'rm -rf "$raiz"' EXIT
export QUIRAL_HOME=$raiz/q XDG_CONFIG_HOME=$raiz/config QUIRALCTL=$BIN/quiralctl
"$BIN/quiralctl" instala "$QUIRAL_HOME" >/dev/null
"$BIN/quiralctl" migra --pasta "$QUIRAL_HOME" >/dev/null
echo SEGREDO | "$BIN/quiralctl" senha ADMIN --pasta "$QUIRAL_HOME" --senha-stdin >/dev/null 2>&1 ||
  echo SEGREDO | "$BIN/quiralctl" senha ADMIN --pasta "$QUIRAL_HOME" --stdin >/dev/null

erro() { echo "FAIL: $*" >&2; exit 1; }

QUIRAL_HOJE=2027-01-15 "$TAREFA" relatorio-mensal >/dev/null 2>&1 || erro "relatorio-mensal failed"
pdf=$QUIRAL_HOME/Relatorios/consultas-2026-12.pdf
[[ -s $pdf ]] || erro "no $pdf"
[[ $(head -c 4 "$pdf") == %PDF ]] || erro "$pdf is not a PDF"
[[ $(stat -c %a "$QUIRAL_HOME/Relatorios") == 700 ]] || erro "Relatorios is not private"

mkdir -p "$XDG_CONFIG_HOME/quiral"
echo ADMIN >"$XDG_CONFIG_HOME/quiral/backup.usuario"
echo SEGREDO >"$XDG_CONFIG_HOME/quiral/backup.senha"
chmod 644 "$XDG_CONFIG_HOME/quiral/backup.senha"
if saida=$("$TAREFA" backup 2>&1); then erro "backup ran with a world-readable password file"; fi
[[ $saida == *"chmod 600"* ]] || erro "unexpected refusal: $saida"
chmod 600 "$XDG_CONFIG_HOME/quiral/backup.senha"
"$TAREFA" backup >/dev/null 2>&1 || erro "backup failed: $("$TAREFA" backup 2>&1 | tail -3)"
"$TAREFA" backup >/dev/null 2>&1 || erro "the second night's backup failed"
[[ -s $QUIRAL_HOME/Backup/Dados.gbk ]] || erro "no backup file"
if "$TAREFA" outra 2>/dev/null; then erro "an unknown task ran"; fi
echo ok
