#!/usr/bin/env bash
# Runs every command line that the README shows in its "zeph-cli" and
# "Provisioning" sections (the "$ " lines of its examples, the zeph-cli code
# spans of its text and the argv of its Ansible task) as a shell would, one
# after the other in one folder, against the simulated keyboard, and checks
# each one's exit code, what it prints where the README shows that, and what
# it leaves. Later examples use what earlier ones left, as a reader would.
# Usage: readme_zeph_cli_examples_test.sh README ZEPH_CLI HIDSIM_LIBRARY
# The rows below hold commands that run later, with $work expanded then.
# shellcheck disable=SC2016
set -u
readme=$1
zeph_cli=$(realpath "$2")
hidsim=$(realpath "$3")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
scene=$work/scene # the folder the examples run in; the test's own files stay outside it
mkdir -p "$scene" "$work/bin" "$work/config/zeph" "$work/locks" "$work/rules" "$work/xdg" \
    "$work/run/zeph" "$work/etc/zeph" "$work/var/backups/zeph" "$work/out" || exit 1

# The system folders of the examples are folders of the test: /etc/zeph and
# /var/backups/zeph (which the administrator has made) and /run/zeph, where the
# port driver's socket is by default (no service runs there).
map_paths() {
    sed -e "s#/etc/zeph/#$work/etc/zeph/#g" -e "s#/var/backups/zeph#$work/var/backups/zeph#g" \
        -e "s#/run/zeph/#$work/run/zeph/#g"
}

# The keyboards of all the examples at once, on USB; each example's list shows
# some of them. /dev/hidraw0 and /dev/hidraw3 are interfaces of one keyboard,
# whose memory is keyboard.bin.
cat >"$work/sim.conf" <<'EOF'
memory=keyboard.bin
serial=A1234
device=/dev/hidraw0 0d3d 0480 keyboard PX0480U
device=/dev/hidraw3 0d3d 0480 keyboard PX0480U
device=/dev/hidraw5 0d3d 0480 denied PX0480U
EOF
printf 'VendorId=0d3d\nProductId=0480\nDriverSocket=%s\nLockFolder=%s\n' \
    "$work/run/zeph/pkdev.sock" "$work/locks" >"$work/config/zeph/link.conf"
# zeph-cli on the PATH, with the simulator preloaded.
printf '#!/bin/sh\nLD_PRELOAD=%q exec %q "$@"\n' "$hidsim" "$zeph_cli" >"$work/bin/zeph-cli"
chmod +x "$work/bin/zeph-cli"
export PATH="$work/bin:$PATH" ZEPH_KBSIM="$work/sim.conf" XDG_CONFIG_HOME="$work/config" \
    XDG_CONFIG_DIRS="$work/xdg" ZEPH_UDEV_RULES_PATH="$work/rules"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# --- Templates made as a user makes them: new, export, edit a row, import.

# FILE LEGEND TEXT: the empty row of the key with this legend gets TEXT.
edit_row() {
    grep -q "^$2,"$'\r'"\$" "$1" || { echo "no empty row $2 in $1"; return 1; }
    sed -i "s/^$2,\r\$/$2,$3\r/" "$1"
}

# FILE MODEL LEGEND TEXT: a fresh template of MODEL whose key LEGEND holds TEXT.
template_with() {
    "$zeph_cli" new "$1" --model "$2" && "$zeph_cli" export "$1" "$work/rows.txt" --model "$2" &&
        edit_row "$work/rows.txt" "$3" "$4" && "$zeph_cli" import "$work/rows.txt" "$1" --model "$2"
}

# What the keyboard holds before "pull": key Q holds abd, and KeyBeep (bit 0x40
# of the byte at 2043) is off.
template_with "$work/kb.tpl" PX0480 Q abd || exit 1
beep=$(od -An -tu1 -j2043 -N1 "$work/kb.tpl")
printf '%b' "\\x$(printf %02x $((beep & ~0x40)))" |
    dd of="$work/kb.tpl" bs=1 seek=2043 conv=notrunc 2>/dev/null

# --- What is checked after a command; $out and $err are its output and errors,
# $shown what the README shows after it. They run in the examples' folder.

shows() { # standard output is what the README shows
    cmp -s "$out" "$shown" ||
        { echo "it printed:" && cat "$out" && echo "the README shows:" && cat "$shown"; return 1; }
}
shows_among() { # each line the README shows is a line of standard output, in order
    local line printed next=0
    mapfile -t printed <"$out"
    while IFS= read -r line; do
        while [[ $next -lt ${#printed[@]} && ${printed[next]} != "$line" ]]; do
            next=$((next + 1))
        done
        [[ $next -lt ${#printed[@]} ]] ||
            { echo "not printed (in this order): $line" && echo "it printed:" && cat "$out"
              return 1; }
        next=$((next + 1))
    done <"$shown"
}
prints_match() { # a line of standard output matches the extended regular expression
    grep -q -E -- "$1" "$out" || { echo "no line matches $1 in:" && cat "$out"; return 1; }
}
same() { # the two files are equal
    cmp -s "$1" "$2" || { echo "$1 differs from $2"; return 1; }
}
held() { # the keyboard holds the file
    same "$work/keyboard.bin" "$1"
}
backups() { # /var/backups/zeph holds this many backups of the keyboard A1234, each of kb.tpl
    local files=("$work"/var/backups/zeph/A1234-*.tpl) file
    [[ -e ${files[0]} && ${#files[@]} -eq $1 ]] ||
        { echo "the backups are" "${files[@]}" ", not $1"; return 1; }
    for file in "${files[@]}"; do
        same "$file" "$work/kb.tpl" || return 1
    done
}
passes_checks() { # the file is a template that passes the load checks
    "$zeph_cli" check "$1" || { echo "$1 fails the load checks"; return 1; }
}
rows() { # the text file has this many rows
    [[ $(wc -l <"$1") -eq $2 ]] || { echo "$1 has $(wc -l <"$1") rows, not $2"; return 1; }
}
pdf_pages_at_least() { # FILE N: a PDF that the PDF tools read, of at least N pages
    local pages
    pages=$(pdfinfo "$1" | sed -n 's/^Pages: *//p')
    [[ -n $pages && $pages -ge $2 ]] || { echo "$1 has ${pages:-no} pages, not $2 or more"; return 1; }
}
png_of() { # FILE WIDTH HEIGHT: a PNG image of this size
    [[ $(file -b "$1") == "PNG image data, $2 x $3,"* ]] ||
        { echo "$1 is $(file -b "$1"), not a $2 x $3 PNG"; return 1; }
}
key_holds() { # FILE MODEL LEGEND TEXT: the key of this legend holds TEXT
    "$zeph_cli" export "$1" - --model "$2" | grep -q -x "$3,$4"$'\r' ||
        { echo "key $3 of $1 does not hold $4"; return 1; }
}
same_keys() { # FILE OTHER MODEL: both hold the same key texts under MODEL
    cmp -s <("$zeph_cli" export "$1" - --model "$3") <("$zeph_cli" export "$2" - --model "$3") ||
        { echo "$1 and $2 differ in their keys under $3"; return 1; }
}

# --- The README's command lines as it writes them, each once (a line shown
# twice is checked each time): the exit code it must end with (- for a code
# span that names a command, which is not run), what must hold afterwards, and
# what the test does before it (optional). Paths in them are the README's.
# When the README's examples change, change these rows with them.
row_lines=() row_codes=() row_checks=() row_befores=() row_used=()
example() {
    row_lines+=("$1") row_codes+=("$2") row_checks+=("${3:-true}") row_befores+=("${4:-}")
    row_used+=(0)
}

# "zeph-cli": a template kept as text, edited and put back. Between export
# and import the user edits the text: key Q gets abc.
example 'zeph-cli new shop.tpl' 0 'passes_checks shop.tpl && key_holds shop.tpl PX0480 Q ""'
example 'zeph-cli export shop.tpl shop.txt' 0 'rows shop.txt 124'
example 'zeph-cli import shop.txt shop.tpl --base shop.tpl' 0 \
    'passes_checks shop.tpl && key_holds shop.tpl PX0480 Q abc' 'edit_row shop.txt Q abc'
example 'zeph-cli dump shop.tpl' 0 \
    'prints_match "^Model: PX0480 " && prints_match "^ +16 +Q +118 +ASCII +3 +abc$"'
example 'zeph-cli pull saved.tpl' 0 'same saved.tpl "$work/kb.tpl"' \
    'cp "$work/kb.tpl" "$work/keyboard.bin"'
# An MT0230 template (its key A1 holds mt) through a pipe.
example 'zeph-cli export t.tpl - --model MT0230 | zeph-cli import - - --model MT0230 > u.tpl' 0 \
    'passes_checks u.tpl && same_keys u.tpl t.tpl MT0230 && key_holds u.tpl MT0230 A1 mt' \
    'template_with t.tpl MT0230 A1 mt'

# "Legend sheets": PX0480 at 19.05 mm needs more than one A4 page; key Q
# sends abc since the import above.
example 'zeph-cli render' - # the section's heading
example 'zeph-cli render shop.tpl shop.pdf' 0 'pdf_pages_at_least shop.pdf 2'
example 'zeph-cli render shop.tpl - --format svg --content > keys.svg' 0 \
    'xmllint --noout keys.svg && grep -q ">abc</text>" keys.svg'
example 'zeph-cli render cafe.tpl legend-sheet.png --model MT0240 --text cafe.txt --landscape --dpi 96' 0 \
    'png_of legend-sheet.png 1123 794' \
    '"$zeph_cli" new cafe.tpl --model MT0240 && printf "%s,\r\n" Espresso Cappuccino "Latte macchiato" "Hot chocolate" Tea Total Croissant Muffin Bagel Cookie Water Juice Small Medium Large "Extra shot" Void >cafe.txt'

# "Provisioning".
example 'zeph-cli list' 0 shows_among
example 'zeph-cli push' - # "zeph-cli push keeps it for the whole command"
example 'zeph-cli doctor' 0 'prints_match "^ok .*/dev/hidraw0"'
example 'zeph-cli diff shop.tpl --keyboard' 1 shows
# The worked example's keyboard has been plugged again: its one node is now /dev/hidraw0.
example 'zeph-cli check shop.tpl' 0 shows 'sed -i "/hidraw3/d" "$work/sim.conf"'
# The progress lines it shows are written only to a terminal.
example 'zeph-cli push shop.tpl --serial A1234 --backup-dir /var/backups/zeph --if-different --verify' 0 \
    'held shop.tpl && backups 1'
example 'echo $?' 0 shows
example 'zeph-cli diff shop.tpl --keyboard --serial A1234 && echo "the keyboard holds shop.tpl"' 0 shows
# The backup the README names is the one the push above made, under the time it shows.
example 'zeph-cli push /var/backups/zeph/A1234-20260105T093015Z.tpl' 0 \
    'held /var/backups/zeph/A1234-20260105T093015Z.tpl' \
    'mv /var/backups/zeph/A1234-*.tpl /var/backups/zeph/A1234-20260105T093015Z.tpl'
# The Ansible task; configuration management has put the template in /etc/zeph. The
# backup of the run before stays.
example 'zeph-cli push --if-different --json' - # what the Ansible module runs
example 'zeph-cli push /etc/zeph/shop.tpl --serial A1234 --backup-dir /var/backups/zeph --if-different --verify --json' 0 \
    'held /etc/zeph/shop.tpl && backups 2 && prints_match "\"action\": \"written\""' \
    'cp shop.tpl /etc/zeph/shop.tpl'
example 'zeph-cli diff /etc/zeph/shop.tpl --keyboard --serial A1234' 0 shows
# Every keyboard at once: the one keyboard holds the template already.
example 'zeph-cli push --all shop.tpl --if-different --verify' 0 'shows && held shop.tpl && backups 2'

# --- The README's examples, in its order: "C<tab>command" and, after a "$ "
# line, "O<tab>line" for each line it shows below it.
extract() {
    awk '
    function flush(   text, span) {
        text = paragraph
        paragraph = ""
        while (match(text, /`[^`]*`/)) {
            span = substr(text, RSTART + 1, RLENGTH - 2)
            text = substr(text, RSTART + RLENGTH)
            if (span ~ /^zeph-cli /)
                print "C\t" span
        }
    }
    !code && /^## / { flush(); part = ($0 == "## zeph-cli" || $0 == "## Provisioning"); next }
    !part { next }
    /^```/ {
        if (!code) {
            flush()
            code = 1; lang = substr($0, 4); argv = 0; items = ""; command = 0
            next
        }
        code = 0
        if (items ~ /^zeph-cli /)
            print "C\t" items
        next
    }
    code && lang == "yaml" {
        if ($0 ~ /^ *argv:/) { argv = 1; next }
        if (argv && $0 ~ /^ *- /) {
            sub(/^ *- /, "")
            items = items (items == "" ? "" : " ") $0
            next
        }
        argv = 0
        next
    }
    code {
        if (substr($0, 1, 2) == "$ ") {
            line = substr($0, 3)
            sub(/[ \t]+#.*$/, "", line)
            print "C\t" line
            command = 1
        } else if (command) {
            print "O\t" $0
        }
        next
    }
    /^$/ { flush(); next }
    { paragraph = paragraph " " $0 }
    END { flush() }
    ' "$1"
}

commands=() shown_texts=()
while IFS=$'\t' read -r kind text; do
    if [[ $kind == C ]]; then
        commands+=("$text")
        shown_texts+=("")
    else
        shown_texts[${#shown_texts[@]} - 1]+="$text"$'\n'
    fi
done < <(extract "$readme")
[[ ${#commands[@]} -gt 0 ]] || { echo "FAIL: no examples found in $readme"; exit 1; }

last=0 # the exit code of the previous command, for "echo $?"
for i in "${!commands[@]}"; do
    line=${commands[$i]}
    row=-1
    for r in "${!row_lines[@]}"; do
        [[ ${row_lines[$r]} == "$line" ]] && { row=$r && break; }
    done
    if [[ $row -lt 0 ]]; then
        fail "the README shows '$line', which this test does not know: add a row for it"
        continue
    fi
    row_used[row]=1
    [[ ${row_codes[row]} == - ]] && continue

    out=$work/out/$i.out err=$work/out/$i.err shown=$work/out/$i.shown
    printf '%s' "${shown_texts[$i]}" | map_paths >"$shown"
    if [[ -n ${row_befores[row]} ]]; then
        message=$(cd "$scene" && eval "$(map_paths <<<"${row_befores[row]}")" 2>&1) ||
            { fail "the set-up before '$line': $message" && continue; }
    fi
    (cd "$scene" && timeout 300 bash -o pipefail -c "(exit $last); $(map_paths <<<"$line")") \
        >"$out" 2>"$err"
    last=$?
    if [[ $last -ne ${row_codes[row]} ]]; then
        fail "'$line' ended with $last, not ${row_codes[row]}; its errors:"
        cat "$err"
        continue
    fi
    message=$(cd "$scene" && eval "$(map_paths <<<"${row_checks[row]}")" 2>&1) ||
        fail "after '$line': $message"
done

for r in "${!row_lines[@]}"; do
    [[ ${row_used[r]} -eq 1 ]] ||
        fail "the README no longer shows '${row_lines[$r]}': change or remove its row in this test"
done

[[ $failures -eq 0 ]] || { echo "$failures README example check(s) failed"; exit 1; }
echo "${#commands[@]} README examples ran as shown"
