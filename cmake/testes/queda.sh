#!/usr/bin/env bash
# Programs killed with SIGKILL in the middle of their work leave an installation that the next
# run takes up: the launcher and quiralctl migra during the dated migration steps, a backup
# during the service's copy, a lot while it journals answers.
# Usage: queda.sh BIN_DIR SOURCE_DIR
set -euo pipefail
BIN=$1
FONTE=$2
source "$(dirname "$0")/processos-comum.sh"

# The migration chain's dates, oldest (as installed) to newest.
CADEIA=(2005-06-02 2005-06-06 2005-06-08 2005-06-09 2005-06-17 2005-07-07 2005-07-08 2005-07-15
        2005-08-04 2005-09-14 2005-10-10 2005-10-11 2006-03-02 2006-04-11 2006-11-09 2007-06-18)
ULTIMA=${CADEIA[-1]}
na_cadeia() { local d; for d in "${CADEIA[@]}"; do [[ $1 == "$d" ]] && return 0; done; return 1; }
dt_versao() { valor_sql "$1" "SELECT 'v=' || DT_VERSAO FROM PARAM;"; }

# Kills PID (a child of this shell) with SIGKILL after DELAY seconds; ESTADO says whether it
# was still running then ("morto") or had already ended ("terminado").
mata_apos() {
  local pid=$1 atraso=$2 situacao=""
  sleep "$atraso"
  [[ -r /proc/$pid/stat ]] && situacao=$(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null || true)
  if [[ -n $situacao && $situacao != Z ]] && kill -9 "$pid" 2>/dev/null; then ESTADO=morto; else ESTADO=terminado; fi
  wait "$pid" 2>/dev/null || true
}

# Kills PID with SIGKILL once the installation DIR holds at least MINIMO answer pages (a lot in
# the middle of its journal, whatever the machine's speed); ESTADO as for mata_apos.
mata_com_paginas() {
  local pid=$1 pasta=$2 minimo=$3 situacao=""
  for _ in $(seq 1200); do
    [[ $(find "$pasta/Consulta" -name 'nc_*.htm' | wc -l) -ge $minimo ]] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  [[ -r /proc/$pid/stat ]] && situacao=$(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null || true)
  if [[ -n $situacao && $situacao != Z ]] && kill -9 "$pid" 2>/dev/null; then ESTADO=morto; else ESTADO=terminado; fi
  wait "$pid" 2>/dev/null || true
}

# --- 1. The launcher and quiralctl migra killed during the migration -------------------------
inicia_simulador
MIG=$T/mig
ctl instala "$MIG" >/dev/null || falha "instala"
MOTOR=$(raiz_motor)
[[ $(dt_versao "$MIG") == "$ULTIMA" ]] || falha "a new installation is not at $ULTIMA"

# The database as first installed (02/06/2005), from the schema scripts, in place of the
# migrated one; PARAM's folders as the installation writes them.
banco_antigo() {
  local banco=$MIG/Tabelas/Dados.gdb
  rm -f "$banco"
  {
    echo "CREATE DATABASE '$banco' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1252;"
    cat "$FONTE/db/esquema/estrutura.sql"
    sed -e "s|:DIR_TRABALHO|'$MIG/'|; s|:DIR_IMAGEM|'$MIG/Imagem/'|; s|:HOJE|CURRENT_DATE|" \
        "$FONTE/db/esquema/sementes.sql"
    echo "COMMIT;"
  } | FIREBIRD=$MOTOR timeout 60 isql-fb -q -bail -ch UTF8 -user SYSDBA >/dev/null \
    || falha "could not build the database as installed"
  [[ $(dt_versao "$MIG") == "${CADEIA[0]}" ]] || falha "the rebuilt database is not at ${CADEIA[0]}"
}

# A stand-in main program that records its start, so the launcher's last step is visible.
cat >"$MIG/Zelvo" <<'TEXTO'
#!/bin/sh
echo "iniciado $#" >"$(dirname "$0")/zelvo-iniciado"
TEXTO
chmod 755 "$MIG/Zelvo"

mortos=0
pontos=()
for atraso in 0.05 0.15 0.3 0.5 0.8; do
  for programa in lancador migra; do
    banco_antigo
    rm -f "$MIG/zelvo-iniciado"
    if [[ $programa == lancador ]]; then
      # A simple command, not a function: $! must be the program, not a subshell around it.
      QUIRAL_HOME=$MIG QT_QPA_PLATFORM=offscreen QUIRAL_MENSAGENS=$T/mensagens.txt "$MIG/Quiral" \
        </dev/null >"$T/mig.out" 2>&1 &
    else
      "$BIN/quiralctl" migra --pasta "$MIG" </dev/null >"$T/mig.out" 2>&1 &
    fi
    mata_apos $! "$atraso"; estado=$ESTADO
    [[ $estado == morto ]] && mortos=$((mortos + 1))
    data=$(dt_versao "$MIG")
    na_cadeia "$data" || falha "$programa killed after ${atraso}s left DT_VERSAO '$data', not a date of the chain"
    pontos+=("$programa@${atraso}s:$data($estado)")

    # The next start finishes the chain and starts the main program.
    rm -f "$MIG/zelvo-iniciado" "$T/mensagens.txt"
    rc=0; timeout 30 env QUIRAL_HOME="$MIG" QT_QPA_PLATFORM=offscreen QUIRAL_MENSAGENS="$T/mensagens.txt" \
      "$MIG/Quiral" </dev/null >"$T/mig2.out" 2>&1 || rc=$?
    if [[ $rc -ne 0 ]]; then
      cat "$T/mensagens.txt" >&2 2>/dev/null || true
      # Whether the fault outlives the start it hit: one more migration, for the report.
      echo "a further quiralctl migra: $(ctl migra --pasta "$MIG" </dev/null 2>&1 | tr '\n' ' ')" >&2
      falha "the launcher after a kill of $programa at ${atraso}s (DT_VERSAO left $data) exited $rc"
    fi
    for _ in $(seq 100); do [[ -s $MIG/zelvo-iniciado ]] && break; sleep 0.1; done
    [[ -s $MIG/zelvo-iniciado ]] || falha "the launcher after a kill of $programa at ${atraso}s did not start the main program"
    [[ $(dt_versao "$MIG") == "$ULTIMA" ]] || falha "after a kill of $programa at ${atraso}s the chain did not reach $ULTIMA"
    saida=$(ctl migra --pasta "$MIG" </dev/null) || falha "migra after the launcher"
    grep -q "nenhum passo a aplicar" <<<"$saida" || falha "the launcher left steps to apply: $saida"
  done
done
echo "migration kills (program@delay:DT_VERSAO left): ${pontos[*]} (${SECONDS}s so far)"
[[ $mortos -gt 0 ]] || falha "no migration run was still going when killed"

# --- 2. A backup killed during the copy -------------------------------------------------------
BK=$T/bk
# Enough journal rows for a backup of a second or more.
LINHAS=150000
nova_instalacao "$BK"
echo "SET TERM ^;
EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN
  WHILE (I < $LINHAS) DO BEGIN
    INSERT INTO CONSULTA (COD_CONSULTA, DATA, HORA, DOCUMENTO, RESULTADO, RESULTADO_HTML, TIPO_CONSULTA, COD_USUARIO)
    VALUES (GEN_ID(G_COD_CONSULTA, 1), CURRENT_DATE, CURRENT_TIME, LPAD(:I, 11, '0'), '0',
            '$BK/Consulta/nao-existe.htm', 5, 1);
    I = I + 1;
  END
END^
SET TERM ;^
COMMIT;" | sql "$BK" >/dev/null || falha "could not fill the journal"
sucessos() { valor_sql "$BK" "SELECT 'v=' || COUNT(*) FROM BACKUP_LOG WHERE STATUS = 'Concluído com sucesso';"; }
backup() { timeout 120 "$BIN/quiralctl" backup --pasta "$BK" --usuario ADMIN --senha-stdin "$@" <<<SEGREDO; }

# A first, whole backup measures how long one takes.
inicio=$(date +%s.%N)
backup --destino "$T/referencia.gbk" >"$T/bk0.out" 2>&1 || { cat "$T/bk0.out" >&2; falha "the first backup failed"; }
fim=$(date +%s.%N)
duracao=$(awk -v a="$inicio" -v b="$fim" 'BEGIN { printf "%.2f", b - a }')
[[ $(sucessos) -eq 1 ]] || falha "the first backup was not logged"

# Killed at a third of that time.
atraso=$(awk -v d="$duracao" 'BEGIN { printf "%.2f", d / 3 }')
# Started directly, so $! is the program itself.
"$BIN/quiralctl" backup --pasta "$BK" --usuario ADMIN --senha-stdin <<<SEGREDO >"$T/bk1.out" 2>&1 &
mata_apos $! "$atraso"; estado=$ESTADO
echo "FIGURA: backup of $LINHAS journal rows: ${duracao} s; killed after ${atraso} s ($estado) (${SECONDS}s so far)"
[[ $estado == morto ]] || falha "the backup ended before its kill at ${atraso}s (whole run ${duracao}s)"
! grep -q "Cópia de segurança concluída" "$T/bk1.out" || falha "the killed backup reported success"
[[ $(sucessos) -eq 1 ]] || falha "the killed backup left a success row in BACKUP_LOG"

# When the kill came after the copy's file was made, that partial copy is refused without
# --sobrescreve, never silently replaced; with it the next backup succeeds, and its copy restores
# with the same rows.
if ! backup >"$T/bk2.out" 2>&1; then
  grep -q "já existe; use --sobrescreve" "$T/bk2.out" || { cat "$T/bk2.out" >&2; falha "the backup after a kill failed"; }
  backup --sobrescreve >"$T/bk2.out" 2>&1 || { cat "$T/bk2.out" >&2; falha "the backup after a kill failed"; }
fi
grep -q "Cópia de segurança concluída" "$T/bk2.out" || falha "the backup after a kill said: $(cat "$T/bk2.out")"
[[ $(sucessos) -eq 2 ]] || falha "the backup after a kill was not logged"
echo "backups done (${SECONDS}s so far)"
timeout 120 "$BIN/quiralctl" restaura --pasta "$BK" "$BK/Backup/Dados.gbk" "$T/restaurado.gdb" >"$T/rs.out" 2>&1 \
  || { cat "$T/rs.out" >&2; falha "the copy made after a kill does not restore"; }
grep -q "conferida" "$T/rs.out" || falha "restaura said: $(cat "$T/rs.out")"

# --- 3. A lot killed while it journals answers ------------------------------------------------
LT=$T/lt
nova_instalacao "$LT"
gera_cpfs 200000000 300 >"$T/lote.txt"
# Killed once 20, then 60 more pages are written: in the middle of the journal however fast
# the machine is.
for mais in 20 60; do
  antes=$(find "$LT/Consulta" -name 'nc_*.htm' | wc -l)
  "$BIN/quiralctl" lote --pasta "$LT" --produto 5 --usuario admin --senha-stdin "$T/lote.txt" \
      <<<SEGREDO >"$T/lt.out" 2>"$T/lt.err" &
  mata_com_paginas $! "$LT" $((antes + mais)); estado=$ESTADO
  [[ $estado == morto ]] || falha "the lot ended before its kill after $mais pages: $(cat "$T/lt.out" "$T/lt.err")"
  linhas=$(confere_paginas "$LT")
  confere_sem_truncadas "$LT"
  paginas=$(find "$LT/Consulta" -name 'nc_*.htm' | wc -l)
  echo "lot killed after $mais more pages: $linhas journal rows, $paginas pages, every row's page complete"
  [[ $linhas -gt 0 ]] || falha "the lot journaled nothing before its kill after $mais pages"
done
# The installation still runs a whole lot afterwards.
head -50 "$T/lote.txt" >"$T/lote-curto.txt"
echo SEGREDO | ctl lote --pasta "$LT" --produto 5 --usuario admin --senha-stdin "$T/lote-curto.txt" \
  >"$T/lt.out" 2>/dev/null || falha "a lot after the kills failed: $(cat "$T/lt.out")"
grep -q " e 0 falha(s)$" "$T/lt.out" || falha "the lot after the kills said: $(cat "$T/lt.out")"
confere_paginas "$LT" >/dev/null
confere_sem_truncadas "$LT"
echo "queda: ok (${SECONDS}s)"
