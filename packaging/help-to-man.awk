# Turns velvane-chord's --help text into a manual page (troff, man macros), so that the page says
# exactly what the program's own manual says. The help text is laid out for a terminal: section
# titles in capitals at the margin, paragraphs indented four spaces, an option's description
# eight, examples and the lines they print deeper still. Pass -v version=X -v date=YYYY-MM-DD.

function esc(s) {
    gsub(/\\/, "\\e", s)
    gsub(/-/, "\\-", s)
    if (s ~ /^[.']/)
        s = "\\&" s
    return s
}

function indent(s) {
    match(s, /^ */)
    return RLENGTH
}

BEGIN {
    print ".TH VELVANE\\-CHORD 1 \"" date "\" \"Velvane " version "\" \"User Commands\""
    section = ""
    pre = 0
}

function nofill() { if (!pre) { print ".nf"; pre = 1 } }
function fill() { if (pre) { print ".fi"; pre = 0 } }

/^[A-Z][A-Z ]*$/ {
    fill()
    if (section == "NAME")
        print esc(name)
    section = $0
    print ".SH " section
    next
}

/^ *$/ {
    if (section != "SYNOPSIS" && section != "EXAMPLES") {
        fill()
        blank = 1
    }
    next
}

{
    n = indent($0)
    text = substr($0, n + 1)
    if (section == "NAME") {
        # One line, as whatis and apropos read it.
        name = name (name == "" ? "" : " ") text
        next
    }
    if (section == "SYNOPSIS" || section == "EXAMPLES") {
        nofill()
        printf "%s%s\n", substr("                    ", 1, n > 4 ? n - 4 : 0), esc(text)
        next
    }
    if (n >= 12) {
        # An example inside a description.
        nofill()
        print esc(text)
        next
    }
    fill()
    if (n == 4 && (text ~ /^-/ || (section == "EXIT STATUS" && text ~ /^[0-9] /))) {
        # An option or an exit status: a tagged paragraph.
        if (text ~ /^[0-9] /) {
            print ".TP"
            print substr(text, 1, 1)
            print esc(substr(text, 2 + indent(substr(text, 2))))
        } else {
            print ".TP"
            print ".B " esc(text)
        }
        blank = 0
        next
    }
    if (n == 4 && blank) {
        print ".PP"
    }
    blank = 0
    print esc(text)
}

END {
    fill()
}
