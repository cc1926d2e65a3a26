#!/usr/bin/env bash
# Builds the Debian packages of this build folder with cpack and reads them back: files, Debian
# conventions, lintian, a failed desktop start, scripts/pacote in a copied tree. With
# QUIRAL_INSTALA_PACOTE=1, as root, also installs them with apt-get, creates an installation
# with the installed quiralctl, migrates it, starts the menu entry as an ordinary user, and
# purges the packages again.
# Usage: pacote.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
BUILD=$1
FONTE=$2

T=$(mktemp -d)
instalados=0
usuario_teste=""
casa_teste=""
pid_zelvo=""
limpa() {
  [[ -n $pid_zelvo ]] && kill -9 "$pid_zelvo" 2>/dev/null
  if [[ $instalados -eq 1 ]]; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq quiral quiral-demo >/dev/null 2>&1 || true
  fi
  if [[ -n $usuario_teste ]]; then
    local uid
    uid=$(id -u "$usuario_teste" 2>/dev/null) && rm -rf "/tmp/quiral-firebird-lock-$uid" "/tmp/quiral-firebird-$uid"
    userdel "$usuario_teste" >/dev/null 2>&1 || true
  fi
  [[ -n $casa_teste ]] && rm -rf "$casa_teste"
  rm -rf "$T"
}
trap limpa EXIT
falha() { echo "FAIL: $*" >&2; exit 1; }

timeout 500 cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$T/saida" >"$T/cpack.log" 2>&1 \
  || { cat "$T/cpack.log" >&2; falha "cpack failed"; }
mapfile -t debs < <(find "$T/saida" -maxdepth 2 -name '*.deb' | sort)
principal=$(printf '%s\n' "${debs[@]}" | grep '/quiral_[^/]*\.deb$' || true)
demo=$(printf '%s\n' "${debs[@]}" | grep '/quiral-demo_[^/]*\.deb$' || true)
[[ -f $principal && -f $demo ]] || falha "expected quiral and quiral-demo packages, got: ${debs[*]}"

conteudo=$(dpkg-deb -c "$principal")
tem() { grep -qE "$1" <<<"$conteudo" || falha "quiral lacks $1"; }
for programa in Quiral Zelvo quiralctl quiral-inicia quiral-aviso; do tem "^-rwxr-xr-x .* \./opt/quiral/$programa\$"; done
tem ' \./opt/quiral/libVeluneSkt\.so$'
tem ' \./opt/quiral/VERSAO$'
tem ' \./usr/bin/quiralctl -> /opt/quiral/quiralctl$'
tem ' \./usr/share/applications/quiral\.desktop$'
tem ' \./usr/share/icons/hicolor/scalable/apps/quiral\.svg$'
tem ' \./usr/share/doc/quiral/copyright$'
tem ' \./usr/share/doc/quiral/changelog\.gz$'
tem ' \./usr/share/man/man1/quiralctl\.1\.gz$'
tem ' \./usr/share/bash-completion/completions/quiralctl$'
tem ' \./opt/quiral/$'
grep -q 'simulador' <<<"$conteudo" && falha "the simulator belongs to quiral-demo only"
# The packages own /opt/quiral, never /opt itself.
for deb in "$principal" "$demo"; do
  dpkg-deb -c "$deb" | grep -qE ' \./opt/$' && falha "$(basename "$deb") owns /opt"
done
conteudo_demo=$(dpkg-deb -c "$demo")
grep -qE ' \./opt/quiral/simulador$' <<<"$conteudo_demo" || falha "quiral-demo lacks the simulator"
grep -qE ' \./usr/bin/quiral-simulador -> /opt/quiral/simulador$' <<<"$conteudo_demo" || falha "quiral-demo lacks its link"
grep -qE ' \./usr/share/doc/quiral-demo/copyright$' <<<"$conteudo_demo" || falha "quiral-demo lacks its copyright"

# Debian conventions: the maintainer is the build's setting; descriptions in English, within 80
# columns; lintian finds no error.
mantenedor=$(sed -n 's/^QUIRAL_MANTENEDOR:STRING=//p' "$BUILD/CMakeCache.txt")
for deb in "$principal" "$demo"; do
  [[ $(dpkg-deb -f "$deb" Maintainer) == "$mantenedor" ]] || falha "$(basename "$deb"): Maintainer is not $mantenedor"
  descricao=$(dpkg-deb -f "$deb" Description)
  LC_ALL=C grep -q '[^ -~]' <<<"$descricao" && falha "$(basename "$deb"): description not in plain English: $descricao"
  awk 'length($0) >= 80 { exit 1 }' <<<"$descricao" || falha "$(basename "$deb"): description line of 80 columns or more"
done
command -v lintian >/dev/null || falha "lintian is not installed (scripts/setup installs it)"
timeout 300 lintian --fail-on error --no-tag-display-limit "$principal" "$demo" >"$T/lintian.txt" 2>&1 \
  || { cat "$T/lintian.txt" >&2; falha "lintian reports errors"; }

[[ $(dpkg-deb -f "$principal" Package) == quiral ]] || falha "package name"
depende=$(dpkg-deb -f "$principal" Depends)
for pacote in libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins qt6-translations-l10n libfbclient2 firebird3.0-server-core libcurl4 libssl3 libxlsxwriter4; do
  grep -qE "(^|, )$pacote( |,|$)" <<<"$depende" || falha "Depends lacks $pacote: $depende"
done
versao=$(dpkg-deb -f "$principal" Version)
[[ $(dpkg-deb -f "$demo" Depends) == *"quiral (= $versao)"* ]] || falha "quiral-demo does not depend on this quiral"

# The programs run from any folder they are copied to: nothing points back at the build.
dpkg-deb -x "$principal" "$T/raiz"
for programa in Quiral Zelvo quiralctl libVeluneSkt.so; do
  arquivo=$T/raiz/opt/quiral/$programa
  caminhos=$(readelf -d "$arquivo" | grep -E 'RPATH|RUNPATH' || true)
  if [[ $caminhos == *"$BUILD"* ]]; then
    falha "$programa keeps the build folder in its run path"
  fi
  faltam=$(ldd "$arquivo" | grep 'not found' || true)
  [[ -z $faltam ]] || falha "$programa: $faltam"
done
exec_desktop=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$T/raiz/usr/share/applications/quiral.desktop")
[[ -x $T/raiz$exec_desktop ]] || falha "the desktop entry starts $exec_desktop, which the package lacks"
[[ $(cat "$T/raiz/opt/quiral/VERSAO") == "$versao" ]] || falha "VERSAO is not the package version"
man_avisos=$(zcat "$T/raiz/usr/share/man/man1/quiralctl.1.gz" | LC_ALL=C.UTF-8 groff -k -man -Tutf8 -ww -z 2>&1 || true)
[[ -z $man_avisos ]] || falha "quiralctl.1: $man_avisos"
for comando in instala bureau migra cifra-senhas; do
  zgrep -q "^\.SS $comando\$" "$T/raiz/usr/share/man/man1/quiralctl.1.gz" || falha "the manual page lacks $comando"
done

# A first start that fails (the engine's lock folder unusable) says why in a box, since the
# menu entry has no terminal, and leaves no half-made installation behind.
mkdir -p "$T/casa-falha"
rc=0
env HOME="$T/casa-falha" FIREBIRD_LOCK=/proc/quiral-sem-travas QT_QPA_PLATFORM=offscreen \
    QUIRAL_MENSAGENS="$T/mensagens.txt" timeout 120 "$T/raiz/opt/quiral/quiral-inicia" >/dev/null 2>"$T/inicia.err" || rc=$?
[[ $rc -ne 0 ]] || falha "the failed first start ended with status 0"
grep -q "Não foi possível criar a instalação em $T/casa-falha/Quiral" "$T/mensagens.txt" 2>/dev/null \
  || falha "the failed first start showed no box: $(cat "$T/mensagens.txt" 2>/dev/null) $(cat "$T/inicia.err")"
[[ ! -e $T/casa-falha/Quiral ]] || falha "the failed first start left $T/casa-falha/Quiral behind"

# scripts/pacote in a copy of the tree whose build folder was configured for another clone.
if git -C "$FONTE" rev-parse --git-dir >/dev/null 2>&1; then
  mkdir -p "$T/copia/build"
  git -C "$FONTE" ls-files -z -co --exclude-standard | tar -C "$FONTE" --null -T - -cf - | tar -C "$T/copia" -xf -
  cp "$BUILD/CMakeCache.txt" "$T/copia/build/CMakeCache.txt"
  BUILD_DIR=build timeout 300 "$T/copia/scripts/pacote" --so-configura >"$T/copia.log" 2>&1 \
    || { cat "$T/copia.log" >&2; falha "scripts/pacote fails in a copied tree"; }
  grep -q "^CMAKE_HOME_DIRECTORY:INTERNAL=$T/copia\$" "$T/copia/build/CMakeCache.txt" \
    || falha "scripts/pacote did not configure the copy's own build folder"
fi

if [[ ${QUIRAL_INSTALA_PACOTE:-} == 1 ]]; then
  [[ $(id -u) -eq 0 ]] || falha "QUIRAL_INSTALA_PACOTE=1 needs root"
  dpkg-query -W -f='${Status}' quiral 2>/dev/null | grep -q "install ok installed" \
    && falha "quiral is already installed on this machine; not touching it"
  instalados=1
  DEBIAN_FRONTEND=noninteractive timeout 300 apt-get install -y -qq "$principal" "$demo" >"$T/apt.log" 2>&1 \
    || { cat "$T/apt.log" >&2; falha "apt-get install failed"; }
  export HOME=$T/casa
  mkdir -p "$HOME"
  unset QUIRAL_HOME
  timeout 120 quiralctl instala "$HOME/Quiral" >"$T/instala.log" || { cat "$T/instala.log" >&2; falha "instala"; }
  for programa in Quiral Zelvo quiralctl libVeluneSkt.so simulador; do
    cmp -s "/opt/quiral/$programa" "$HOME/Quiral/$programa" || falha "$programa not copied into the installation"
  done
  saida=$(timeout 120 quiralctl migra --pasta "$HOME/Quiral") || falha "migra of the new installation failed"
  grep -q "nenhum passo a aplicar" <<<"$saida" || falha "migra: $saida"
  [[ $(bash -c 'source /usr/share/bash-completion/completions/quiralctl
                COMP_WORDS=(quiralctl cifra); COMP_CWORD=1; _quiralctl; echo "${COMPREPLY[*]}"') == cifra-senhas ]] \
    || falha "bash completion does not complete the command"
  [[ $(bash -c 'source /usr/share/bash-completion/completions/quiralctl
                COMP_WORDS=(quiralctl bureau --senha-s); COMP_CWORD=2; _quiralctl; echo "${COMPREPLY[*]}"') == --senha-stdin ]] \
    || falha "bash completion does not complete an option"
  man -w quiralctl >/dev/null 2>&1 || falha "man does not find quiralctl"

  # The menu entry as an ordinary user with a fresh home: creates the installation, and the
  # launcher starts Zelvo.
  usuario_teste=quiral-pacote-$$
  casa_teste=$(mktemp -d /tmp/quiral-pacote-casa.XXXXXX)
  useradd -M -d "$casa_teste" -s /bin/sh "$usuario_teste"
  chown "$usuario_teste:" "$casa_teste"
  chmod 700 "$casa_teste"
  entrada=$(sed -n 's/^Exec=//p' /usr/share/applications/quiral.desktop)
  runuser -u "$usuario_teste" -- env -i HOME="$casa_teste" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen \
      QUIRAL_MENSAGENS="$casa_teste/mensagens.txt" timeout 180 $entrada >"$T/entrada.log" 2>&1 \
    || { cat "$T/entrada.log" "$casa_teste/mensagens.txt" >&2 2>/dev/null; falha "the menu entry failed for an ordinary user"; }
  [[ -f $casa_teste/Quiral/Tabelas/Dados.gdb ]] || falha "the menu entry made no installation"
  [[ $(stat -c %U "$casa_teste/Quiral/Tabelas/Dados.gdb") == "$usuario_teste" ]] || falha "the database is not the user's"
  for _ in $(seq 300); do
    pid_zelvo=$(pgrep -u "$usuario_teste" -f "^$casa_teste/Quiral/Zelvo" | head -1 || true)
    [[ -n $pid_zelvo ]] && break
    sleep 0.1
  done
  [[ -n $pid_zelvo ]] || falha "the launcher did not start Zelvo: $(cat "$T/entrada.log")"
  # Asked to end, and made to if it has not within five seconds: no test leaves a Zelvo behind.
  kill "$pid_zelvo"
  for _ in $(seq 50); do kill -0 "$pid_zelvo" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$pid_zelvo" 2>/dev/null || true
  pid_zelvo=""

  [[ -d /opt ]] || falha "no /opt"
  DEBIAN_FRONTEND=noninteractive timeout 300 apt-get purge -y -qq quiral quiral-demo >/dev/null
  instalados=0
  [[ ! -e /opt/quiral && ! -e /usr/bin/quiralctl ]] || falha "purge left files behind"
  [[ -d /opt ]] || falha "purge removed /opt"
fi
echo "pacote: ok ($(basename "$principal"), $(basename "$demo"))"
