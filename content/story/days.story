# Each new day's story: the game sets StoryEvent to the day and runs StartStory.

block StartStory
  call HideTutorialArrows
  if StoryEvent == "2"
    goto Day2
  elif StoryEvent == "3"
    goto Day3
  elif StoryEvent == "4"
    goto Day4
  elif StoryEvent == "5"
    goto Day5
  elif StoryEvent == "6"
    goto Day6
  elif StoryEvent == "7"
    goto Day7
  elif StoryEvent == "8"
    goto Day8
  elif StoryEvent == "9"
    goto Day9
  elif StoryEvent == "10"
    goto Day10
  else
    goto LaterDay
  end
end

block Morning
  if PlayerName == ""
    say GuideGlad
      en: Good morning! You got {AddedCoins} coins of pocket money today.
      ar: صباح الخير! حصلت اليوم على {AddedCoins} جنيهًا مصروفًا.
      ar-girl: صباح الخير! حصلتِ اليوم على {AddedCoins} جنيهًا مصروفًا.
  else
    say GuideGlad
      en: Good morning, {PlayerName}! You got {AddedCoins} coins of pocket money today.
      ar: صباح الخير يا {PlayerName}! حصلت اليوم على {AddedCoins} جنيهًا مصروفًا.
      ar-girl: صباح الخير يا {PlayerName}! حصلتِ اليوم على {AddedCoins} جنيهًا مصروفًا.
  end
end
