int Coins = 3
string gender = "girl"
speaker S
  en: Sam
  ar: سام
block GameStart
  say S
    en: {Coins} coins, {{literal}}
    ar: لديك {Coins}
    ar-girl: لديكِ {Coins}
  menu
    option A
      en: a
      ar: ا
    option B
      en: b
      ar: ب
  end
end
block A
  if Coins >= 3 and gender == "girl" or Coins < -1
    set Coins -= 1
    wait 0.1
    goto GameStart
  elif Coins == 2
    run B
  else
    stop
  end
end
block B
  call SetWishedItem("GiftShop", "Market_Book")
  call Volume(0.5)
  call Flag(false)
  call SetTutorialIndex(7)
end
