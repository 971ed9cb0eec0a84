#!/usr/bin/env bash
# Makes the yearly bill templates resources/Blanks/Smetka_<year>.htm and
# their picture folders from the two masters: Smetka_2009 (the five
# check boxes of the years before 2015) and Smetka_2015 (the ten check boxes
# from 2015 on). A year's copy differs from its master only in the name of
# its picture folder. Edit a master, then run this script and commit the
# results; the tests compare every copy with its master.
set -euo pipefail
export LC_ALL=C  # the templates are Windows-1251 bytes

blanks="$(cd "$(dirname "$0")/../resources/Blanks" && pwd)"

copy_master() {
  local master=$1 first=$2 last=$3 year
  for year in $(seq "$first" "$last"); do
    sed "s/${master}_files\\//Smetka_${year}_files\\//g" "$blanks/$master.htm" > "$blanks/Smetka_$year.htm"
    mkdir -p "$blanks/Smetka_${year}_files"
    cp "$blanks/${master}_files/Checked.jpg" "$blanks/${master}_files/Unchecked.jpg" "$blanks/Smetka_${year}_files/"
  done
}

copy_master Smetka_2009 2010 2014
copy_master Smetka_2015 2016 2027
