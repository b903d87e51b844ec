# Turns vintrel-batch's --help texts (CLI11's layout) into manual-page markup.
#   mode=synopsis  the "usage:" lines as .SY blocks
#   mode=options   the options of the help read (the program's own)
#   mode=commands  input: "@COMMAND NAME" lines, each followed by that command's --help;
#                  output: a .SS per command with its summary, synopsis, arguments and options
# CLI11 writes an option as "  --name TYPE[:CHECK] [REQUIRED] [Needs: X] [Excludes: X]"
# with its help after two blanks or on the next lines, indented.

function esc(s) {
    gsub(/\\/, "\\e", s)
    gsub(/-/, "\\-", s)
    if (s ~ /^[.']/) s = "\\&" s
    return s
}
# One word of a synopsis: options and literal values bold, placeholders italic.
function word(core, first,    n, i, p, out) {
    if (core ~ /^-/ || first) return "\\fB" esc(core) "\\fR"
    n = split(core, p, "|")
    out = ""
    for (i = 1; i <= n; i++) {
        if (p[i] ~ /^[a-z]/) p[i] = "\\fB" esc(p[i]) "\\fR"
        else if (p[i] != "") p[i] = "\\fI" esc(p[i]) "\\fR"
        out = out (i > 1 ? "|" : "") p[i]
    }
    return out
}
function synopsis(s,    n, i, w, pre, core, post, out) {
    n = split(s, w, " ")
    out = ""
    for (i = 2; i <= n; i++) {
        pre = w[i]; sub(/[^[(].*$/, "", pre)
        core = substr(w[i], length(pre) + 1)
        post = core; sub(/^[^])]*/, "", post)
        core = substr(core, 1, length(core) - length(post))
        out = out (i > 2 ? " " : "") pre word(core, i == 2) post
    }
    return ".SY " esc(w[1]) "\n" out "\n.YS"
}
function cap(s) { return toupper(substr(s, 1, 1)) substr(s, 2) }
function flush(    text) {
    if (name == "" || mode == "synopsis") { name = ""; return }
    if (heading != "" && mode == "commands") { print ".PP"; print heading }
    heading = ""
    print ".TP"
    if (positional) print "\\fI" esc(name) "\\fR"
    else print "\\fB" esc(name) "\\fR" (type == "" ? "" : " \\fI" esc(type) "\\fR")
    text = help
    if (text != "" && text !~ /[.]$/) text = text "."
    if (needs != "") text = text " Only with " needs "."
    if (excludes != "") text = text " Not with " excludes "."
    if (required && !positional) text = text " Required."
    print esc(cap(text))
    name = ""
}
function option(s,    col, at) {
    flush()
    sub(/^ +/, "", s)
    col = s; help = ""
    if ((at = index(s, "  ")) > 0) {
        col = substr(s, 1, at - 1)
        help = substr(s, at); sub(/^ +/, "", help)
    }
    required = 0; needs = ""; excludes = ""
    if (match(col, / Excludes: .*/)) { excludes = substr(col, RSTART + 11); col = substr(col, 1, RSTART - 1) }
    if (match(col, / Needs: .*/)) { needs = substr(col, RSTART + 8); col = substr(col, 1, RSTART - 1) }
    if (match(col, / REQUIRED$/)) { required = 1; col = substr(col, 1, RSTART - 1) }
    name = col; type = ""
    if ((at = index(col, " ")) > 0) { name = substr(col, 1, at - 1); type = substr(col, at + 1) }
    sub(/:.*/, "", type)
    gsub(/,/, ", ", name)
}
function out(s) { if (mode == "commands") print s }

/^@COMMAND / { flush(); command = $2; state = "summary"; next }
state == "summary" { out(".SS " command); out(esc(cap($0)) "."); state = ""; next }
/^usage: / {
    flush(); sub(/^usage: /, "")
    if (mode == "synopsis") print synopsis($0)
    out(".PP"); out(synopsis($0))
    next
}
/^Positionals:/ { flush(); section = "args"; positional = 1; heading = "Arguments:"; next }
/^ *Options:/ {
    flush(); section = "options"; positional = 0
    if (!grouped) heading = "Options:"
    next
}
/^\[Option Group: / {
    flush(); grouped = 1
    g = $0; sub(/^\[Option Group: /, "", g); sub(/\]$/, "", g)
    heading = esc(g) ":"
    next
}
/^ *\[Exactly 1 of the following/ || /^ *$/ { next }
/^ +-h,--help / { flush(); skipping = 1; next }
/^ +[-A-Za-z]/ && section != "" && !/^                    / {
    skipping = 0
    option($0)
    next
}
/^                    / && /[^ ]/ {
    if (!skipping && name != "") { h = $0; sub(/^ +/, "", h); help = help (help == "" ? "" : " ") h }
    next
}
/^[^ ]/ { flush(); section = ""; positional = 0; grouped = 0; next }
END { flush() }
