global gList
on startMovie
  gList = [1, 2.5, #sym, "text", point(3, 4), rect(0, 0, 10, 20), [#a: 1, "b": [2]]]
  put gList
  put count(gList) && gList[7].a && getProp(gList[7], "b")
  setAt gList, 12, VOID
  addProp gList[7], #c, gList
  put gList
  s = "abc"
  put "x" after s
  put "y" before s
  put s & QUOTE && (s contains "B") && (s starts "ya")
  put integer("12") + float(3) * 2 / 4 mod 3 - -1
  put 2147483647 + 1 && -2147483648 / -1 && 7 / 0
end
