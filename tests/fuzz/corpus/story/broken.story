block A
  if 1 == 1
    if 1 == 1
      if 1 == 1
        say
          en: deep
          ar: عميق
      end
    end
  end
end
block B
  sya
  run Gone
end
