# Shared by the process tests estacoes.sh and queda.sh (sourced, not run): a temporary folder
# cleaned on exit, bounded quiralctl runs, the bureau simulator, valid CPFs, the embedded
# engine's root for isql-fb, and checks on journal rows and their pages.
# The sourcing script sets BIN and FONTE first.

T=$(mktemp -d)
# The engine lock folder the programs use (db/README.md); isql-fb must meet them there.
export FIREBIRD_LOCK=${FIREBIRD_LOCK:-/tmp/quiral-firebird-lock-$(id -u)}
pid_simulador=""
raizes_servidor=()
pids_extras=()
limpa() {
  local p
  for p in "${pids_extras[@]}"; do kill -9 "$p" 2>/dev/null || true; done
  [[ -n $pid_simulador ]] && kill "$pid_simulador" 2>/dev/null
  for p in "${raizes_servidor[@]}"; do "$FONTE/scripts/servidor" para "$p" 2>/dev/null || true; done
  rm -rf "$T"
}
trap limpa EXIT
falha() { echo "FAIL: $*" >&2; exit 1; }
ctl() { timeout 120 "$BIN/quiralctl" "$@"; }

# The engine root the programs made for this user (db/README.md): isql-fb must use the same
# one, so it shares the file with them instead of taking it for itself.
raiz_motor() {
  local r
  for r in ${XDG_RUNTIME_DIR:+"$XDG_RUNTIME_DIR/quiral-firebird"} "$HOME/.cache/quiral/firebird" \
           "/tmp/quiral-firebird-$(id -u)"; do
    [[ -f $r/firebird.conf ]] && { echo "$r"; return; }
  done
  falha "no engine root found (the programs make one on their first connection)"
}

# isql-fb on an installation's database as its server administrator; BANCO_SQL overrides the
# address (a server's host/port:path), SENHA_SQL the password.
sql() {
  local inst=$1
  local banco=${BANCO_SQL:-$inst/Tabelas/Dados.gdb}
  if [[ -n ${SENHA_SQL:-} ]]; then
    timeout 60 isql-fb -q -ch UTF8 -user SYSDBA -password "$SENHA_SQL" "$banco"
  else
    FIREBIRD=$MOTOR timeout 60 isql-fb -q -ch UTF8 -user SYSDBA "$banco"
  fi
}
# One value: the query must select 'v=' || something.
valor_sql() { echo "$2" | sql "$1" | grep -o 'v=.*' | head -1 | sed 's/^v=//; s/[[:space:]]*$//'; }

# N valid CPFs (check digits computed) from base number B on, one a line.
gera_cpfs() {
  awk -v b="$1" -v n="$2" 'BEGIN {
    for (k = 0; k < n; k++) {
      base = sprintf("%09d", b + k * 7)
      s = 0; for (i = 1; i <= 9; i++) s += substr(base, i, 1) * (11 - i)
      r = s % 11; d1 = (r < 2) ? 0 : 11 - r
      s = 0; for (i = 1; i <= 9; i++) s += substr(base, i, 1) * (12 - i); s += d1 * 2
      r = s % 11; d2 = (r < 2) ? 0 : 11 - r
      print base d1 d2
    }
  }'
}

# The simulator on a free loopback port; its port in PORTA_BUREAU.
inicia_simulador() {
  "$BIN/simulador" --porta 0 "$@" >"$T/simulador.txt" 2>"$T/simulador.err" &
  pid_simulador=$!
  local _
  for _ in $(seq 100); do [[ -s $T/simulador.txt ]] && break; sleep 0.1; done
  local endereco
  endereco=$(head -1 "$T/simulador.txt")
  [[ $endereco == http://127.0.0.1:* ]] || falha "the simulator did not start"
  PORTA_BUREAU=${endereco##*:}
}

# A new installation at $1 with ADMIN's password SEGREDO, pointed at the simulator.
nova_instalacao() {
  ctl instala "$1" >/dev/null || falha "instala $1"
  echo SEGREDO | ctl senha ADMIN --pasta "$1" --senha-stdin >/dev/null || falha "senha ADMIN"
  ctl bureau --pasta "$1" --host 127.0.0.1 --porta "$PORTA_BUREAU" --operador 11001 \
      --senha-operador demo >/dev/null || falha "bureau"
}

# A page is complete when it ends with the closing html tag.
pagina_completa() {
  [[ -s $1 ]] && tail -c 32 "$1" | tr -d '\r\n\t ' | grep -qi '</html>$'
}

# Every journal row's page exists and is complete; prints the number of rows checked.
confere_paginas() {
  local inst=$1 caminho n=0 ruins=0
  while read -r caminho; do
    [[ -n $caminho ]] || continue
    n=$((n + 1))
    if ! pagina_completa "$caminho"; then
      ruins=$((ruins + 1))
      echo "page missing or incomplete: $caminho" >&2
    fi
  done < <(echo "SELECT 'p=' || COALESCE(RESULTADO_HTML, '<null>') FROM CONSULTA;" | sql "$inst" \
             | grep -o 'p=.*' | sed 's/^p=//; s/[[:space:]]*$//')
  [[ $ruins -eq 0 ]] || falha "$ruins of $n journal rows have no complete page"
  echo "$n"
}

# No file under a page's own name may be cut short (temporary names may be left over).
confere_sem_truncadas() {
  local f ruins=0
  for f in "$1"/Consulta/nc_*.htm; do
    [[ -e $f ]] || continue
    pagina_completa "$f" || { ruins=$((ruins + 1)); echo "truncated page: $f" >&2; }
  done
  [[ $ruins -eq 0 ]] || falha "$ruins page files are truncated"
}
