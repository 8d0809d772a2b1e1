#!/bin/sh
# ligne_de_commande.sh TRIVOLE VERSION [PAGE...]
# The game's command line with no display at all: --help and --version answer
# on standard output with status 0, anything else is refused in one line on
# standard error with status 2; none of them opens a window, writes a report
# or touches the settings. Each manual page PAGE names every option that
# --help lists, as --help writes it.
set -u
trivole=$1
version=$2
shift 2
fautes=0
faute() { echo "FAUTE: $*" >&2; fautes=$((fautes + 1)); }

dossier=$(mktemp -d "${TMPDIR:-/tmp}/trivole-ligne.XXXXXX") || exit 1
trap 'rm -rf "$dossier"' EXIT
mkdir "$dossier/config" "$dossier/courant"

# Runs the game in an empty directory with no display named and no Qt
# platform chosen; leaves its status in $rc, its outputs in $dossier.
lancer() {
  (cd "$dossier/courant" &&
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$dossier/config" \
      HOME="$dossier" timeout 20 "$trivole" "$@" >"$dossier/sortie" 2>"$dossier/erreurs" </dev/null)
  rc=$?
  [ "$rc" -ne 124 ] || faute "'$*' still ran 20 s later"
  laisse=$(find "$dossier/courant" "$dossier/config" -mindepth 1)
  [ -z "$laisse" ] || faute "'$*' left files: $laisse"
}

# The help: the same text for -h and --help, with the program's description
# and its options, on standard output only.
lancer --help
[ "$rc" -eq 0 ] || faute "--help exited $rc: $(cat "$dossier/erreurs")"
[ ! -s "$dossier/erreurs" ] || faute "--help wrote to standard error: $(cat "$dossier/erreurs")"
for texte in "Usage: " "Jeu de plateau de la famille du moulin" "-h, --help" "-v, --version" "--help-all"; do
  grep -qF -- "$texte" "$dossier/sortie" || faute "--help does not say '$texte': $(cat "$dossier/sortie")"
done
cp "$dossier/sortie" "$dossier/aide"
lancer -h
[ "$rc" -eq 0 ] || faute "-h exited $rc: $(cat "$dossier/erreurs")"
cmp -s "$dossier/sortie" "$dossier/aide" || faute "-h and --help differ: $(cat "$dossier/sortie")"
lancer --help-all
[ "$rc" -eq 0 ] || faute "--help-all exited $rc: $(cat "$dossier/erreurs")"
grep -qF -- "-v, --version" "$dossier/sortie" || faute "--help-all does not list the options: $(cat "$dossier/sortie")"

# The options as --help lists them ("-h, --help"), each an entry of the pages.
options=$(sed -n 's/^  \(-[^ ]*\( -[^ ]*\)*\)  .*/\1/p' "$dossier/aide")
[ "$(echo "$options" | wc -l)" -ge 3 ] || faute "--help lists fewer than three options: $(cat "$dossier/aide")"
for page in "$@"; do
  texte=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$page" 2>/dev/null | sed 's/.\x08//g')
  echo "$options" | while IFS= read -r option; do
    echo "$texte" | grep -qxF -- "       $option" || echo "$option"
  done >"$dossier/absentes"
  [ ! -s "$dossier/absentes" ] || faute "$page does not list the options: $(cat "$dossier/absentes")"
done

# The version: the program's name and the project's version, one line.
for option in --version -v; do
  lancer "$option"
  [ "$rc" -eq 0 ] || faute "$option exited $rc: $(cat "$dossier/erreurs")"
  [ ! -s "$dossier/erreurs" ] || faute "$option wrote to standard error: $(cat "$dossier/erreurs")"
  [ "$(cat "$dossier/sortie")" = "trivole $version" ] || faute "$option says '$(cat "$dossier/sortie")', expected 'trivole $version'"
done

# Refused: status 2, nothing on standard output, one French line on standard
# error that names what was refused and points to --help.
# arguments | text the line must hold
while IFS='|' read -r arguments texte; do
  # shellcheck disable=SC2086 # the arguments are split on purpose
  lancer $arguments
  [ "$rc" -eq 2 ] || faute "'$arguments' exited $rc, expected 2: $(cat "$dossier/erreurs")"
  [ ! -s "$dossier/sortie" ] || faute "'$arguments' wrote to standard output: $(cat "$dossier/sortie")"
  [ "$(wc -l <"$dossier/erreurs")" -eq 1 ] || faute "'$arguments' did not write one line: $(cat "$dossier/erreurs")"
  for attendu in "trivole : " "$texte" "voyez trivole --help"; do
    grep -qF -- "$attendu" "$dossier/erreurs" || faute "'$arguments' does not say '$attendu': $(cat "$dossier/erreurs")"
  done
done <<'CAS'
--inconnue|option inconnue : --inconnue
-x|option inconnue : -x
-platform|option inconnue : -platform
--version=2|ligne de commande refusée
--help --inconnue|option inconnue : --inconnue
partie.txt|argument inattendu : « partie.txt »
--version partie.txt|argument inattendu : « partie.txt »
-- --help|argument inattendu : « --help »
CAS

[ $fautes -eq 0 ] || exit 1
echo "trivole command line: all checks passed"
