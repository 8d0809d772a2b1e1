#!/bin/sh
# trivole-rejoue as a maintainer runs it: a script file in, the report's exact
# bytes out; stored settings only under XDG_CONFIG_HOME; malformed lines
# refused with their line numbers and status 2.
#   rejoue.sh PATH-TO-trivole-rejoue PATH-TO-premiere_partie.txt
set -u
rejoue=$1
premiere_partie=$2
dossier=$(mktemp -d "${TMPDIR:-/tmp}/trivole-rejoue.XXXXXX") || exit 1
trap 'rm -rf "$dossier"' EXIT
cd "$dossier" || exit 1
echecs=0
echec() {
    echo "FAIL: $*" >&2
    echecs=$((echecs + 1))
}

# The first transcript of the report: no stored settings, level 0.
mkdir config
cat > partie.txt <<'FIN'
# The computer starts and places on 0, 1, 2, 4.
depart
case 8
case 9
case 3
case 15
# 8, 15, 9 is complete: take the red piece on 4 (the fourth red piece).
rouge 12
oui
FIN
# The report it must write, as the tests' data file holds it: made
# Windows-1252 by iconv, each line ended by CR LF.
if ! iconv -f UTF-8 -t CP1252 "$premiere_partie" > attendu.txt; then
    echo "FAIL: iconv cannot make $premiere_partie Windows-1252" >&2
    exit 1
fi
while IFS= read -r ligne; do
    printf '%s\r\n' "$ligne"
done < attendu.txt > attendu

XDG_CONFIG_HOME="$dossier/config" "$rejoue" partie.txt > sortie 2> erreurs
statut=$?
[ "$statut" -eq 0 ] || echec "transcript: status $statut: $(cat erreurs)"
cmp -s RAPPORT.TXT attendu || echec "transcript: RAPPORT.TXT differs: $(od -c RAPPORT.TXT | head -20)"
[ ! -s sortie ] || echec "transcript: unexpected output: $(cat sortie)"
[ -f config/trivole/trivole.ini ] || echec "transcript: \"oui\" stored no settings under XDG_CONFIG_HOME"

# The stored starter flips: the next run's first game is the person's, and
# the script comes on standard input.
printf 'depart\ncase 3\n' | XDG_CONFIG_HOME="$dossier/config" "$rejoue" > sortie 2> erreurs
[ $? -eq 0 ] || echec "second run: $(cat erreurs)"
printf ' BLEU pose un pion en  3.\r\nROUGE pose un pion en  0.\r\n' > fin_attendue
tail -c 54 RAPPORT.TXT | cmp -s - fin_attendue || echec "second run: the person did not start: $(od -c RAPPORT.TXT | tail -5)"

# A malformed line: status 2, its line number, and nothing played.
rm -f RAPPORT.TXT
printf 'depart\ncase 8\ncase 25\n' > faux.txt
XDG_CONFIG_HOME="$dossier/config" "$rejoue" faux.txt > sortie 2> erreurs
statut=$?
[ "$statut" -eq 2 ] || echec "malformed: status $statut, not 2"
grep -q '^faux.txt:3: ' erreurs || echec "malformed: no line number 3 on standard error: $(cat erreurs)"
[ ! -e RAPPORT.TXT ] || echec "malformed: the game was played anyway"

# Without XDG_CONFIG_HOME nothing is read or stored.
(unset XDG_CONFIG_HOME; HOME="$dossier/maison" "$rejoue" partie.txt > sortie 2> erreurs)
[ $? -eq 0 ] || echec "no XDG_CONFIG_HOME: $(cat erreurs)"
cmp -s RAPPORT.TXT attendu || echec "no XDG_CONFIG_HOME: the report differs"
[ ! -e "$dossier/maison" ] || echec "no XDG_CONFIG_HOME: something was written under HOME"

"$rejoue" --help | grep -q '^Empty lines and lines starting with # are comments' || echec "--help does not tell about comments"

[ "$echecs" -eq 0 ] && echo "rejoue: all checks passed"
[ "$echecs" -eq 0 ]
