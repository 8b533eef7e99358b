# fish completion for cmdlens; installed in share/fish/vendor_completions.d.

# The program lists its own themes: a header line, then "  name  description".
function __cmdlens_themes
    set -l cmd (commandline -opc)[1]
    $cmd --theme 2>/dev/null | string replace -rf '^\s+(\S+)\s+(.*)$' '$1\t$2'
end

complete -c cmdlens -s h -l help -d 'Show the usage and exit'
complete -c cmdlens -l version -d 'Print the name and version and exit'
complete -c cmdlens -l theme -x -a '(__cmdlens_themes)' -d 'Colour theme of the window (alone: list them)'
complete -c cmdlens -l geometry -x -d 'Window size WxH, 200x150..7680x4320'
complete -c cmdlens -l fullscreen -d 'Open the window full screen'
complete -c cmdlens -l no-state -d 'Start the window fresh, remembering nothing'
complete -c cmdlens -l scale -x -a '1 1.25 1.5 2' -d 'Size and text scale, 0.5..4'
complete -c cmdlens -l screenshot -r -F -d 'Save a PNG picture of the window, then exit'
complete -c cmdlens -l verbose -d 'More diagnostics'
complete -c cmdlens -l quiet -d 'Fewer diagnostics'
complete -c cmdlens -l render-mode -x -a 'immediate dirty retained' -d 'How the window is redrawn'
complete -c cmdlens -l prerender -d 'Retained drawing, caches warmed on the first frame'
complete -c cmdlens -l logging -r -F -d 'CSV log (not supported by cmdlens)'
complete -c cmdlens -l interval -x -d 'Logging sample interval, seconds'
complete -c cmdlens -s f -l file -r -F -d 'History file (default ~/.bash_history, else that of SHELL; files may be given without -f)'
complete -c cmdlens -s n -l top -x -d 'Number of command keys to show (default 15)'
complete -c cmdlens -l by-hour -d 'Add the commands per hour of the day'
complete -c cmdlens -l by-weekday -d 'Add the commands per local weekday'
complete -c cmdlens -l calendar -d 'Add a calendar of local days with streaks'
complete -c cmdlens -l unicode -d 'Draw the calendar with Unicode shade blocks'
complete -c cmdlens -l first-last -d "Show the dates of each key's first and last use"
complete -c cmdlens -l share -d "Show each key's share of the counted commands"
complete -c cmdlens -l ignore -x -d 'Keys left out of the table, comma-separated'
complete -c cmdlens -l since -x -a 'today yesterday 12h 7d 2w 3m 1y' -d 'Only commands from WHEN on'
complete -c cmdlens -l until -x -a 'today yesterday' -d 'Only commands up to WHEN'
complete -c cmdlens -l json -d 'The numbers as JSON'
# The table is given only as --csv=TABLE; "--csv hours" would read a file.
complete -c cmdlens -l csv -d 'The numbers as one CSV table (--csv=TABLE)'
complete -c cmdlens -f -n 'string match -q -- "--csv=*" (commandline -ct)' -a '--csv=table --csv=hours --csv=weekdays --csv=days --csv=failures --csv=durations --csv=sessions --csv=dirs --csv=hosts --csv=aliases'
complete -c cmdlens -l csv-safe -d 'CSV, with a quote before keys a spreadsheet would run'
complete -c cmdlens -l selftest -d 'Run the built-in self-test'
complete -c cmdlens -l shell -x -a 'bash zsh fish powershell nu' -d 'Read the history as this shell writes it'
# The database is given only as --atuin=PATH; "--atuin db" would read a file.
complete -c cmdlens -l atuin -d "Read atuin's database too, read-only (--atuin=PATH)"
complete -c cmdlens -l label -r -F -d 'NAME=FILE: a history file of the host NAME'
complete -c cmdlens -l dedupe -d 'Drop commands with the same time as in an earlier source'
complete -c cmdlens -l failures -d 'Per key runs, failed runs and failure share'
complete -c cmdlens -l durations -d "Time spent per command: zsh's elapsed times, the databases' durations"
complete -c cmdlens -l by-dir -d 'Top directories and their top keys'
complete -c cmdlens -l dir -r -a '(__fish_complete_directories)' -d 'Only commands run in this directory or below'
complete -c cmdlens -l by-host -d 'Top hosts and their top keys'
complete -c cmdlens -l host -x -d 'Only commands of this host'
complete -c cmdlens -l doctor -d 'How far to trust each history file, with the settings that fix it'
complete -c cmdlens -l sessions -d 'Sessions, and first, last command and active time per local day'
complete -c cmdlens -l session-gap -x -a '15m 30m 1h 2h' -d 'A longer pause ends a session'
complete -c cmdlens -l keys -x -a 'default smart full' -d 'How a command line becomes its key'
complete -c cmdlens -l segments -d 'Count every command of a pipeline or list'
complete -c cmdlens -l compare -x -a 'today yesterday 7d 30d' -d 'Keys rising and falling by share from window A to B'
complete -c cmdlens -l suggest-aliases -d 'Lines and prefixes typed most often, by characters an alias would save'
complete -c cmdlens -l aliases -r -F -d 'Your aliases: lines typed in full although one covers them'
complete -c cmdlens -l year -d 'Your year in the shell, against the year before (--year YEAR)'
complete -c cmdlens -l ascii -d "Draw the year's bars and boxes in ASCII"
complete -c cmdlens -l color -x -a 'auto always never' -d "Colour the year's text"
complete -c cmdlens -l html -r -F -d 'Write the report as one self-contained web page'
complete -c cmdlens -l card -r -F -d "Write the year's 1200x630 share card (PNG)"
complete -c cmdlens -l logic -x -a 'mock\t"The built-in example report" selftest\t"The built-in self-test" run\t"The console driver on the arguments that follow"' -d 'Hand the rest to the console driver'
