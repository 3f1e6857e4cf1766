-- case, chunks, else on the next line, continued lines, the movie's objects
global gScore
on test
  s = "one two,three" & RETURN & "four"
  case the number of words in s of
    1, 2: put "few"
    3:
      put word 2 of s
      put char 1 to 3 of line 2 of s
    otherwise put the last item of s
  end case
  set the itemDelimiter to ","
  put "x" into item 4 of s
  delete word 1 of s
  if s contains "x" then put s.word[1..2]
  else put s.char.count
  put "con¬
tinued" & ¬
    _global.gScore && _movie.frame && _player.itemDelimiter
  repeat with i = 3 down to 1
    if i = 2 then next repeat
    put _system.milliseconds
  end repeat
end
