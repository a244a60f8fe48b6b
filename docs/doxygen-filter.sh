#!/bin/sh
# Doxygen input filter for the public headers, which document their
# declarations with plain `//` paragraphs:
#  - a `//` paragraph documents the run of declarations right below it, up
#    to the next blank line, comment or access specifier (the headers group
#    related declarations under one paragraph);
#  - the header's opening paragraph documents the header and, when it opens
#    with the name of a class the header declares ("ZORHandle<T>: ..."),
#    that class too.
# Line numbers stay as they are, so that warnings point at the header's
# own lines.
exec awk '
  function trim(text) { sub(/^[ \t]+/, "", text); sub(/[ \t]+$/, "", text); return text }
  function code(text) { sub(/[ \t]*\/\/.*$/, "", text); return trim(text) }
  function count(text, ch,    n, i) {
    n = 0
    for (i = 1; i <= length(text); i++) if (substr(text, i, 1) == ch) n++
    return n
  }
  # First pass: the classes the header declares, with their namespace.
  FNR == NR {
    if ($0 ~ /^namespace [A-Za-z_][A-Za-z_0-9]* \{/) { space = $2 "::" }
    if ($0 ~ /^(class|struct) (PPR_API )?[A-Za-z_][A-Za-z_0-9]*( |$)/ && $0 !~ /;[ \t]*$/) {
      name = ($2 == "PPR_API") ? $3 : $2
      kind[name] = $1
      qualified[name] = space name
    }
    next
  }
  FNR == 1 { opening = 1; body = 0; run = 0; doc = "" }
  opening && /^\/\// { lines[++total] = substr($0, 3); print; next }
  { opening = 0 }
  {
    line = $0
    stripped = code(line)
    inBody = body > 0
    if (!inBody && line ~ /^[ \t]*\/\/([^\/!]|$)/) {
      # A paragraph: it documents the declarations that follow.
      if (!paragraph) doc = ""
      paragraph = 1
      text = line
      sub(/^[ \t]*\/\//, "", text)
      doc = doc " " trim(text)
      sub(/\/\//, "///", line)
      run = 0
      print line
      next
    }
    if (!inBody) {
      if (stripped == "" || stripped ~ /^#/ || stripped ~ /^(public|protected|private):$/ ||
          stripped ~ /^}/) {
        run = 0
        paragraph = 0
      } else if (paragraph) {
        # The first declaration under the paragraph: the paragraph is its doc.
        paragraph = 0
        run = 1
        previous = stripped
      } else if (run) {
        # A further declaration of the run starts where the last one ended.
        if (previous ~ /[;}]$/ && doc != "") {
          gsub(/\*\//, "* /", doc)
          match(line, /^[ \t]*/)
          line = substr(line, 1, RLENGTH) "/**" doc " */ " substr(line, RLENGTH + 1)
        }
        previous = stripped
      }
    }
    # Braces of class, struct, enum, namespace and extern blocks open a scope;
    # any other brace opens a body (function, initializer).
    opens = count(stripped, "{")
    closes = count(stripped, "}")
    if (body > 0 || stripped !~ /^(template <[^>]*> )?(class|struct|union|enum|namespace|extern)( |$)/) {
      if (opens > closes || body > 0) body += opens - closes
      if (body < 0) body = 0
    }
    if (inBody && body == 0) previous = "}"
    print line
  }
  END {
    print "/** @file"
    for (i = 1; i <= total; i++) print lines[i]
    print "*/"
    if (total > 0 && match(lines[1], /^ [A-Za-z_][A-Za-z_0-9]*/)) {
      name = substr(lines[1], 2, RLENGTH - 1)
      if (name in kind) {
        print "/** @" kind[name] " " qualified[name]
        for (i = 1; i <= total; i++) print lines[i]
        print "*/"
      }
    }
  }
' "$1" "$1"
