#!/bin/sh
# One import cycle of the service over a fresh demo installation; fails when
# a demo file is not where the cycle should have put it.
# Usage: um_ciclo.sh <ServicoVORX> <vorx_demo> <folder>
set -eu
rm -rf "$3"
mkdir -p "$3/Bin"
cp "$1" "$3/Bin/"
"$2" preparar "$3" >/dev/null
"$3/Bin/ServicoVORX" --um-ciclo
"$2" relatorio "$3" > "$3/relatorio.txt"
cat "$3/relatorio.txt"
# Each result beside its meaning: the refused key has no message of its own.
grep -q '^chave_errada.SPEDQV .*, resultado 7 (a chave do arquivo não confere' "$3/relatorio.txt"
"$2" conferir "$3"
