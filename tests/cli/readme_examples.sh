#!/bin/bash
# Runs the command examples of the README and compares their output with what
# the README shows. An example is an indented block after the comment
#
#   <!-- example: SETUP -->
#
# where SETUP (shell, empty or over several lines) brings the demo folder into
# the state the example starts from. In the block each "$ COMMAND" line runs in
# the demo folder, which the README calls /tmp/demo; the lines after it, up to
# the next command, are its standard output and error as a terminal shows them
# (without the CR of CR LF line ends). In those lines "..." stands for any text,
# and a line of "..." alone for any number of lines.
set -u
cli=$1
readme=$2
scratch=$(realpath "$(mktemp -d)")
trap 'rm -rf "$scratch"' EXIT
demo=$scratch/demo
mkdir "$demo"
PATH="$(dirname "$(realpath "$cli")"):$PATH"
export PATH
failures=0
examples=0

# Whether line $2 reads as line $1.
line_matches() {
  local want=$1 got=$2 pattern=""
  while [[ $want == *...* ]]; do
    pattern+=$(printf '%q' "${want%%...*}")'*'
    want=${want#*...}
  done
  pattern+=$(printf '%q' "$want")
  eval "[[ \$got == $pattern ]]"
}

# Whether the lines of $2 read as the lines of $1, "..." lines taking as few
# lines as let the rest match.
output_matches() {
  local -a want got
  mapfile -t want <<<"$1"
  mapfile -t got <<<"$2"
  local w=0 g=0
  while ((w < ${#want[@]})); do
    if [[ ${want[w]} == "..." ]]; then
      ((w + 1 == ${#want[@]})) && return 0
      while ((g < ${#got[@]})) && ! line_matches "${want[w + 1]}" "${got[g]}"; do ((g++)); done
      ((w++))
      continue
    fi
    ((g < ${#got[@]})) && line_matches "${want[w]}" "${got[g]}" || return 1
    ((w++, g++))
  done
  ((g == ${#got[@]}))
}

command="" expected=""
run_command() {
  [[ -n $command ]] || return 0
  ((examples++))
  local actual
  actual=$(cd "$demo" && bash -c "$command" 2>&1 | tr -d '\r')
  actual=${actual//"$demo"//tmp/demo}
  if ! output_matches "${expected%$'\n'}" "$actual"; then
    ((failures++))
    printf 'FAIL: $ %s\n--- the README shows:\n%s--- it writes:\n%s\n\n' "$command" "$expected" "$actual"
  fi
  command="" expected=""
}

run_setup() {
  if ! (cd "$demo" && bash -e -c "$1") >"$scratch/setup.log" 2>&1; then
    ((failures++))
    printf 'FAIL: the setup\n%s\nfailed:\n%s\n\n' "$1" "$(cat "$scratch/setup.log")"
  fi
}

state=text setup=""
while IFS= read -r line; do
  case $state in
    text)
      if [[ $line == '<!-- example'* ]]; then
        setup=${line#'<!-- example'}
        setup=${setup#:}
        state=comment
        [[ $setup == *'-->'* ]] && { setup=${setup%%-->*}; state=marked; }
      fi
      ;;
    comment)
      if [[ $line == *'-->'* ]]; then
        setup+=$'\n'${line%%-->*}
        state=marked
      else
        setup+=$'\n'$line
      fi
      ;;
    marked | block)
      if [[ $line == '    '* ]]; then
        [[ $state == marked ]] && run_setup "$setup"
        state=block
        line=${line#    }
        if [[ $line == '$ '* ]]; then
          run_command
          command=${line#'$ '}
        else
          expected+=$line$'\n'
        fi
      elif [[ $state == block ]]; then
        run_command
        state=text
      fi
      ;;
  esac
done <"$readme"
run_command

echo "$examples commands run, $failures failed"
((examples > 0 && failures == 0))
