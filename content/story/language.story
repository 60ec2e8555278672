# The language blocks: the game runs one of them whenever the language changes, and every
# line said afterwards is shown in that language.

block SetEnglish
  call SetLanguage("en")
end

block SetArabicBoy
  call SetLanguage("ar")
end

block SetArabicGirl
  call SetLanguage("ar-girl")
end
