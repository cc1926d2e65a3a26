#!/usr/bin/env bash
# Builds the Debian packages of this build folder with cpack and reads them back. With
# QUIRAL_INSTALA_PACOTE=1, as root, also installs them with apt-get, creates an installation
# with the installed quiralctl, migrates it, and purges the packages again.
# Usage: pacote.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
BUILD=$1
FONTE=$2

T=$(mktemp -d)
instalados=0
limpa() {
  if [[ $instalados -eq 1 ]]; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq quiral quiral-demo >/dev/null 2>&1 || true
  fi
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
for programa in Quiral Zelvo quiralctl quiral-inicia; do tem "^-rwxr-xr-x .* \./opt/quiral/$programa\$"; done
tem ' \./opt/quiral/libVeluneSkt\.so$'
tem ' \./opt/quiral/VERSAO$'
tem ' \./usr/bin/quiralctl -> /opt/quiral/quiralctl$'
tem ' \./usr/share/applications/quiral\.desktop$'
tem ' \./usr/share/icons/hicolor/scalable/apps/quiral\.svg$'
grep -q 'simulador' <<<"$conteudo" && falha "the simulator belongs to quiral-demo only"
conteudo_demo=$(dpkg-deb -c "$demo")
grep -qE ' \./opt/quiral/simulador$' <<<"$conteudo_demo" || falha "quiral-demo lacks the simulator"
grep -qE ' \./usr/bin/quiral-simulador -> /opt/quiral/simulador$' <<<"$conteudo_demo" || falha "quiral-demo lacks its link"

[[ $(dpkg-deb -f "$principal" Package) == quiral ]] || falha "package name"
depende=$(dpkg-deb -f "$principal" Depends)
for pacote in libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins qt6-translations-l10n libfbclient2 firebird3.0-server-core libcurl4 libssl3; do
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
  DEBIAN_FRONTEND=noninteractive timeout 300 apt-get purge -y -qq quiral quiral-demo >/dev/null
  instalados=0
  [[ ! -e /opt/quiral && ! -e /usr/bin/quiralctl ]] || falha "purge left files behind"
fi
echo "pacote: ok ($(basename "$principal"), $(basename "$demo"))"
