#!/usr/bin/env bash
# Several workstations on one installation: headless lots run alone and four at once, first on
# the shared embedded engine, then through a Firebird server of our own. After each round every
# COD_CONSULTA is unique, every answered item has exactly one journal row, every row's page is
# complete, and every process ended by itself with status 0. Prints items per second as
# "FIGURA:" lines (figures only, never asserted) and counts lock conflicts in the outputs.
# Usage: estacoes.sh BIN_DIR SOURCE_DIR    QUIRAL_ESTACOES_ITENS: CPFs per lot (default 40)
# Without the server program the embedded round still runs and the test passes, saying so.
set -euo pipefail
BIN=$1
FONTE=$2
ITENS=${QUIRAL_ESTACOES_ITENS:-40}
SERVIDOR_FB=${FIREBIRD_SERVIDOR:-/usr/sbin/firebird}
source "$(dirname "$0")/processos-comum.sh"

INST=$T/inst
inicia_simulador
nova_instalacao "$INST"
MOTOR=$(raiz_motor)

base_cpf=100000000
total_respondidos=0
conflitos_total=0

# Starts one lot in the background: $T/NAME.{out,err,csv,rc}.
lote_em_fundo() {
  local nome=$1
  gera_cpfs "$base_cpf" "$ITENS" >"$T/$nome.txt"
  base_cpf=$((base_cpf + ITENS * 7 + 1000))
  (
    set +e
    echo SEGREDO | timeout 120 "$BIN/quiralctl" lote --pasta "$INST" --produto 5 --usuario admin \
        --senha-stdin --resultado "$T/$nome.csv" "$T/$nome.txt" >"$T/$nome.out" 2>"$T/$nome.err"
    echo $? >"$T/$nome.rc"
  ) &
}

# Checks one finished lot; adds its answered items to total_respondidos.
confere_lote() {
  local nome=$1 rc respondidos falhas itens
  rc=$(cat "$T/$nome.rc")
  [[ $rc != 124 ]] || falha "lot $nome hung (killed by timeout)"
  [[ $rc == 0 ]] || { cat "$T/$nome.out" "$T/$nome.err" >&2; falha "lot $nome exited $rc"; }
  grep -q "^Consulta do lote concluída\. [0-9]* ocorrência(s) e [0-9]* falha(s)$" "$T/$nome.out" \
    || falha "lot $nome summary: $(cat "$T/$nome.out")"
  falhas=$(sed -n 's/.* e \([0-9]*\) falha(s)$/\1/p' "$T/$nome.out")
  itens=$(grep -c " de $ITENS: " "$T/$nome.err" || true)
  respondidos=$(tail -n +2 "$T/$nome.csv" | awk -F, '$3 != ""' | wc -l)
  [[ $itens -eq $ITENS ]] || falha "lot $nome reported $itens of $ITENS items"
  [[ $respondidos -eq $((ITENS - falhas)) ]] \
    || falha "lot $nome: $respondidos answered rows in its CSV, summary says $falhas failures of $ITENS"
  total_respondidos=$((total_respondidos + respondidos))
}

# Lock conflicts or deadlocks any process printed.
conta_conflitos() {
  local n
  n=$(cat "$@" | grep -ci 'lock conflict\|deadlock\|conflito\|update conflicts' || true)
  conflitos_total=$((conflitos_total + n))
  echo "$n"
}

# One round: K lots at once; prints items per second. ROTULO names the figure.
rodada() {
  local rotulo=$1 k=$2 i nomes=() inicio fim conflitos
  for i in $(seq "$k"); do nomes+=("$rotulo-$i"); done
  inicio=$(date +%s.%N)
  local pids=()
  for i in "${nomes[@]}"; do lote_em_fundo "$i"; pids+=("$!"); done
  wait "${pids[@]}"
  fim=$(date +%s.%N)
  for i in "${nomes[@]}"; do confere_lote "$i"; done
  local arquivos=()
  for i in "${nomes[@]}"; do arquivos+=("$T/$i.out" "$T/$i.err"); done
  conflitos=$(conta_conflitos "${arquivos[@]}")
  awk -v r="$rotulo" -v k="$k" -v n="$ITENS" -v a="$inicio" -v b="$fim" -v c="$conflitos" 'BEGIN {
    printf "FIGURA: %s: %d lot(s) of %d items at once, %.2f s, %.1f items/s, %d lock conflict line(s)\n",
           r, k, n, b - a, k * n / (b - a), c }'
}

# The journal as a whole after a round.
confere_diario() {
  local fase=$1 contagem linhas distintos paginas
  contagem=$(valor_sql "$INST" "SELECT 'v=' || COUNT(*) || ' ' || COUNT(DISTINCT COD_CONSULTA) FROM CONSULTA;")
  read -r linhas distintos <<<"$contagem"
  [[ -n $linhas ]] || falha "$fase: could not count the journal"
  [[ $linhas -eq $distintos ]] || falha "$fase: $linhas journal rows but $distintos distinct COD_CONSULTA"
  [[ $linhas -eq $total_respondidos ]] || falha "$fase: $linhas journal rows for $total_respondidos answered items"
  # The codes the lots reported are exactly the journal's.
  awk -F, 'FNR > 1 && $3 != "" { print $3 }' "$T"/*.csv | sort -n >"$T/codigos-lotes"
  echo "SELECT 'c=' || COD_CONSULTA FROM CONSULTA;" | sql "$INST" | grep -o 'c=[0-9]*' | cut -c3- \
    | sort -n >"$T/codigos-banco"
  cmp -s "$T/codigos-lotes" "$T/codigos-banco" \
    || falha "$fase: the codes the lots reported differ from the journal's: $(diff "$T/codigos-lotes" "$T/codigos-banco" | head -5 | tr '\n' ' ')"
  paginas=$(confere_paginas "$INST")
  [[ $paginas -eq $linhas ]] || falha "$fase: $paginas pages checked for $linhas rows"
  confere_sem_truncadas "$INST"
  echo "$fase: $linhas journal rows, codes unique, pages complete"
}

# Phase A: the shared embedded engine.
rodada embarcado-sozinho 1
rodada embarcado-quatro 4
confere_diario embarcado

# Phase B: the same installation through a server of our own.
if [[ ! -x $SERVIDOR_FB ]]; then
  echo "SKIP (server round only): $SERVIDOR_FB not installed (package firebird3.0-server)"
  echo "FIGURA: lock conflict lines in all outputs: $conflitos_total"
  echo "estacoes: ok (embedded only)"
  exit 0
fi
raizes_servidor+=("$T/raiz")
"$FONTE/scripts/servidor" inicia "$T/raiz" 0 --instalacao "$INST" >/dev/null
PORTA=$(cat "$T/raiz/firebird.porta")
"$FONTE/scripts/servidor" aponta "$INST" "$PORTA"
BANCO_SQL="127.0.0.1/$PORTA:$INST/Tabelas/Dados.gdb"
SENHA_SQL=$(sed -n 's/^Senha_admin=\(.*\)\r\?$/\1/Ip' "$INST/Implantacao.ini" | tr -d '\r')
echo "SELECT 'v=' || MON\$REMOTE_PROTOCOL FROM MON\$ATTACHMENTS WHERE MON\$ATTACHMENT_ID = CURRENT_CONNECTION;" \
  | sql "$INST" | grep "v=TCPv4" >/dev/null || falha "isql did not reach the database over TCP"
rodada servidor-sozinho 1
rodada servidor-quatro 4
confere_diario servidor
echo "FIGURA: lock conflict lines in all outputs: $conflitos_total"
echo "estacoes: ok"
