on exitFrame
  repeat with i = 1 to 5
    if i mod 2 = 0 then next repeat
    repeat with j = 3 down to i
      put i, j
    end repeat
  end repeat
  repeat with x in [1, 2, 3]
    if x > 2 then exit repeat
  end repeat
  n = 0
  repeat while n < 10
    n = n + 1
  end repeat
  put fact(6) && random(6) && the frame && the milliSeconds && the stageRight
  p = point(1, 2)
  p.locH = 5
  put p
  if voidP(VOID) and not listP(1) or symbolP(#a) then put "ok" else put "no"
  return n
end

on fact n
  if n <= 1 then return 1
  return n * fact(n - 1)
end
