#!/usr/bin/env bash
# Writes a type-9 project of about LABELS labels (numbering and bar code on, four project
# lines) to OUT: 10 analyses of 1 container each, LABELS / 10 samples.
set -euo pipefail
labels=${1:?labels}
out=${2:?out.prj}
samples=$(( (labels + 9) / 10 ))
awk -v samples="$samples" 'BEGIN {
    ORS = "\r\n"
    print "Version 3.0.1"
    print "Harbor Fuels Inc. - Quarterly Groundwater Monitoring Program"
    print "Former Bulk Terminal, 1200 Wharf Road, Port Ellis"
    print "Project 24-0317  Task 02  Event 3"
    print "Lab: Northgate Analytical, Dock 4"
    print "0 0 9 1 1 1001 1 1"
    print 10
    for (a = 1; a <= 10; a++) printf "Analysis %02d 8260B; HCl; 1;\r\n", a
    print samples
    for (s = 1; s <= samples; s++) printf "MW-%06d; Water;\r\n", s
    print "JRK"
}' > "$out"
