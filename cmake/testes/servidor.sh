#!/usr/bin/env bash
# An installation whose database is reached through a Firebird server of our own
# (scripts/servidor): created, migrated and consulted by quiralctl with "Servidor"/"Endereco"
# = 127.0.0.1/PORT:/path, its rows read back through the same server.
# Usage: servidor.sh BIN_DIR SOURCE_DIR      exit 77: no server program (skipped)
set -euo pipefail
BIN=$1
FONTE=$2
SERVIDOR_FB=${FIREBIRD_SERVIDOR:-/usr/sbin/firebird}
if [[ ! -x $SERVIDOR_FB ]]; then
  echo "SKIP: $SERVIDOR_FB not installed (package firebird3.0-server)"
  exit 77
fi

T=$(mktemp -d)
pid_simulador=""
limpa() {
  [[ -n $pid_simulador ]] && kill "$pid_simulador" 2>/dev/null
  "$FONTE/scripts/servidor" para "$T/raiz" 2>/dev/null || true
  rm -rf "$T"
}
trap limpa EXIT
falha() { echo "FAIL: $*" >&2; exit 1; }
ctl() { timeout 60 "$BIN/quiralctl" "$@"; }

INST=$T/inst
ctl instala "$INST" >/dev/null
"$FONTE/scripts/servidor" inicia "$T/raiz" 0 --instalacao "$INST"
PORTA=$(cat "$T/raiz/firebird.porta")
"$FONTE/scripts/servidor" aponta "$INST" "$PORTA"
BANCO="127.0.0.1/$PORTA:$INST/Tabelas/Dados.gdb"
tr -d '\r' <"$INST/Quiral.ini" | grep -qxF "Endereco=127.0.0.1/$PORTA:$INST/Tabelas" || falha "Quiral.ini not pointed at the server"

# The server's account is the installation's administrator, with its password.
SENHA_ADMIN=$(sed -n 's/^Senha_admin=\(.*\)\r\?$/\1/Ip' "$INST/Implantacao.ini" | tr -d '\r')
sql() { timeout 30 isql-fb -q -ch UTF8 -user SYSDBA -password "$SENHA_ADMIN" "$BANCO"; }
# A new installation's own random password, never the engine's well-known default.
[[ ${#SENHA_ADMIN} -ge 20 && $SENHA_ADMIN != masterkey ]] || falha "the administrator's password is \"$SENHA_ADMIN\""
echo "SELECT 1 FROM RDB\$DATABASE;" | timeout 30 isql-fb -q -user SYSDBA -password masterkey "$BANCO" >/dev/null 2>&1 \
  && falha "the server takes the engine's default password"
# A busy machine may keep the first attachment waiting: a few tries, and isql's own words if all fail.
alcancado=""
for _ in 1 2 3 4 5; do
  resposta=$(echo "SELECT 'protocolo=' || MON\$REMOTE_PROTOCOL FROM MON\$ATTACHMENTS WHERE MON\$ATTACHMENT_ID = CURRENT_CONNECTION;" \
    | sql 2>&1) || true
  if grep -q "protocolo=TCPv4" <<<"$resposta"; then alcancado=1; break; fi
  sleep 1
done
[[ -n $alcancado ]] || falha "isql did not reach the database over TCP: $resposta"

# (Checks read isql's whole output: "grep -q" would leave early and, under pipefail, turn the
# writer's SIGPIPE into a failure.)
# A journal index dropped, so the migration has work to do through the server.
echo "DROP INDEX IX_CONSULTA_LOGIN_DATA; COMMIT;" | sql
saida=$(ctl migra --pasta "$INST") || falha "migra through the server failed"
grep -q "índice IX_CONSULTA_LOGIN_DATA criado" <<<"$saida" || falha "migra did not recreate the index: $saida"
echo "SELECT 'indices=' || COUNT(*) FROM RDB\$INDICES WHERE RDB\$INDEX_NAME = 'IX_CONSULTA_LOGIN_DATA';" \
  | sql | grep "indices=1" >/dev/null || falha "the recreated index is not in the database"

# A short lot against the bureau simulator, journaled through the server.
echo SEGREDO | ctl senha ADMIN --pasta "$INST" --senha-stdin >/dev/null
"$BIN/simulador" --porta 0 >"$T/simulador.txt" &
pid_simulador=$!
for _ in $(seq 100); do [[ -s $T/simulador.txt ]] && break; sleep 0.1; done
endereco=$(head -1 "$T/simulador.txt")
[[ $endereco == http://127.0.0.1:* ]] || falha "the simulator did not start"
ctl bureau --pasta "$INST" --host 127.0.0.1 --porta "${endereco##*:}" --operador 11001 --senha-operador demo >/dev/null
printf '98765432100\n52998224725\n' >"$T/LOTE.TXT"
saida=$(echo SEGREDO | ctl lote --pasta "$INST" --produto 5 --usuario admin --senha-stdin "$T/LOTE.TXT" 2>/dev/null) \
  || falha "lote through the server failed"
[[ $saida == "Consulta do lote concluída. 1 ocorrência(s) e 0 falha(s)" ]] || falha "lote said: $saida"
linhas=$(echo "SELECT 'linha=' || DOCUMENTO || ',' || RESULTADO FROM CONSULTA ORDER BY COD_CONSULTA;" | sql | grep -o 'linha=.*' | tr -d ' ')
[[ $linhas == $'linha=98765432100,0\nlinha=52998224725,1' ]] || falha "journal rows: $linhas"

# Once the server is stopped, the installation's address reaches nothing: the programs used it.
"$FONTE/scripts/servidor" para "$T/raiz"
[[ ! -f $T/raiz/firebird.pid ]] || falha "para left the pid file"
if ctl migra --pasta "$INST" </dev/null >/dev/null 2>&1; then falha "migra succeeded with the server stopped"; fi
echo "servidor: ok (port $PORTA)"
