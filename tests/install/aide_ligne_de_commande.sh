#!/bin/sh
# aide_ligne_de_commande.sh TRIVOLE_AIDE
# The viewer's command line in the build tree: it finds its default document,
# refuses any name that could reach outside its document directories, and
# tells a missing document from a refused name.
set -u
aide=$1
fautes=0
faute() { echo "FAUTE: $*" >&2; fautes=$((fautes + 1)); }

# name | expected exit | text expected in the output
while IFS='|' read -r nom attendu texte; do
  if [ "$nom" = "-" ]; then
    sortie=$("$aide" --check 2>&1)
  else
    sortie=$("$aide" --check "$nom" 2>&1)
  fi
  rc=$?
  [ $rc -eq "$attendu" ] || faute "--check '$nom' exited $rc, expected $attendu: $sortie"
  echo "$sortie" | grep -qF -- "$texte" || faute "--check '$nom' does not say '$texte': $sortie"
done <<'CAS'
-|0|/trivole.html
trivole.html|0|/trivole.html
plateau.png|0|/plateau.png
absent.html|1|est introuvable
../aide/trivole.html|2|Nom de document refusé
..|2|Nom de document refusé
.|2|Nom de document refusé
aide/trivole.html|2|Nom de document refusé
/etc/passwd|2|Nom de document refusé
trivole.html\|2|Nom de document refusé
--inconnue|2|Option inconnue
CAS

# Two documents at once are refused too.
"$aide" --check trivole.html plateau.png >/dev/null 2>&1
[ $? -eq 2 ] || faute "--check with two documents was not refused"

# The missing-document message names every place searched.
sortie=$("$aide" --check absent.html 2>&1)
[ "$(echo "$sortie" | grep -c '^    /')" -ge 2 ] || faute "the message names fewer than two places: $sortie"

[ $fautes -eq 0 ] || exit 1
echo "trivole-aide command line: all checks passed"
