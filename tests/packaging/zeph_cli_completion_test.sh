#!/usr/bin/env bash
# Completes zeph-cli command lines through the installed completion script, as
# bash does on Tab, and checks the candidates; the commands and options must
# be those of the built program's --help.
# Usage: zeph_cli_completion_test.sh COMPLETION_SCRIPT ZEPH_CLI
set -u
completion=$1
zeph_cli=$2
# shellcheck source=/dev/null
source "$completion"

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
touch a.tpl b.txt ./-odd.tpl
mkdir sub

failures=0

# The candidates of a command line whose last word is being completed, split
# into words as bash's COMP_WORDBREAKS does (= stands alone), sorted.
complete_line() {
    local line=$1
    local split=${line//=/ = }
    read -r -a COMP_WORDS <<<"$split"
    [[ $line == *" " || ${#COMP_WORDS[@]} -eq 0 ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    COMPREPLY=()
    _zeph_cli
    printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//'
}

expect() {
    local line=$1 want=$2 got
    got=$(complete_line "$line")
    if [[ $got != "$want" ]]; then
        echo "FAIL: '$line' completes to '$got', expected '$want'"
        failures=$((failures + 1))
    fi
}

# command line | candidates
cases=(
    "zeph-cli |check diff doctor dump export import list new pull push render"
    "zeph-cli p|pull push"
    "zeph-cli r|render"
    "zeph-cli d|diff doctor dump"
    "zeph-cli --|--help --version"
    "zeph-cli push t.tpl --|--all --backup --backup-dir --device --if-different --json --progress --quiet --serial --verify --wait"
    "zeph-cli push t.tpl --verify --|--all --backup --backup-dir --device --if-different --json --model --progress --quiet --serial --wait"
    "zeph-cli push t.tpl --if-different --verify --model MT0230 --quiet --json --wait 30 --|--all --backup --backup-dir --device --serial"
    "zeph-cli push t.tpl --backup b.tpl --|--device --if-different --json --progress --quiet --serial --verify --wait"
    "zeph-cli push t.tpl --backup-dir=sub --serial A1 --|--if-different --json --progress --quiet --verify --wait"
    "zeph-cli push t.tpl --all --|--backup-dir --if-different --json --progress --quiet --verify --wait"
    "zeph-cli pull out.tpl --device driver --progress --|--json --wait"
    "zeph-cli diff a.tpl b.tpl --|--device --json --keyboard --model --progress --quiet --serial --wait"
    "zeph-cli dump t.tpl --json --|--model"
    "zeph-cli list --|--json --serial"
    "zeph-cli doctor --|"
    "zeph-cli render t.tpl s.pdf --|--content --dpi --format --landscape --model --paper --pitch --text"
    "zeph-cli render t.tpl s.pdf --pitch 15 --paper=letter --dpi 150 --landscape --|--content --format --model --text"
    "zeph-cli render t.tpl s.pdf --paper |a4 letter"
    "zeph-cli render t.tpl - --format=p|pdf png"
    "zeph-cli render t.tpl s.pdf --pitch |"
    "zeph-cli render t.tpl s.pdf --text b|b.txt"
    "zeph-cli render a.tpl |-odd.tpl a.tpl b.txt sub"
    "zeph-cli import t.txt o.tpl --b|--base"
    "zeph-cli dump t.tpl --model MT02|MT0230 MT0240 MT0250 MT0260"
    "zeph-cli new n.tpl --model=PX04|PX0410 PX0420 PX0480"
    "zeph-cli new n.tpl --model=|MT0230 MT0240 MT0250 MT0260 PX0410 PX0420 PX0480"
    "zeph-cli pull out.tpl --device dr|driver"
    "zeph-cli pull --device driver |-odd.tpl a.tpl b.txt sub"
    "zeph-cli check |-odd.tpl a.tpl b.txt sub"
    "zeph-cli import a|a.tpl"
    "zeph-cli import t.txt o.tpl --base=b|b.txt"
    "zeph-cli push t.tpl --backup s|sub"
    "zeph-cli push t.tpl --backup-dir |sub"
    "zeph-cli push t.tpl --backup-dir=s|sub"
    "zeph-cli new --model MT0230 |-odd.tpl a.tpl b.txt sub"
    "zeph-cli check -- -|-odd.tpl"
    "zeph-cli list |"
    "zeph-cli doctor |"
)
for entry in "${cases[@]}"; do
    expect "${entry%%|*}" "${entry#*|}"
done

# Every command of --help is completed, and every option it names is offered
# by some command or at the top.
help=$("$zeph_cli" --help) || { echo "FAIL: $zeph_cli --help"; exit 1; }
commands=$(sed -n '/^Commands:/,/^$/p' <<<"$help" | sed -n 's/^  \([a-z][a-z]*\) .*/\1/p' |
    LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')
completed=$(complete_line "zeph-cli ")
[[ $commands == "$completed" ]] ||
    { echo "FAIL: --help lists '$commands', the completion offers '$completed'"; failures=$((failures + 1)); }
offered=" $(complete_line "zeph-cli --") "
for command in $commands; do
    offered+=" $(complete_line "zeph-cli $command --verify --") "
    offered+=" $(complete_line "zeph-cli $command --") "
done
for option in $(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
    [[ $offered == *" $option "* ]] ||
        { echo "FAIL: --help names $option, which is never completed"; failures=$((failures + 1)); }
done

[[ $failures -eq 0 ]] || { echo "$failures completion check(s) failed"; exit 1; }
echo "completion checks passed"
