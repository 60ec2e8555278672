int N = 0
block Loop
  set N += 1
  call ForcePlayStoryBlock("Loop")
  call ForcePlayStoryBlock("Loop")
end
block Deep
  run Deep
end
block Spin
  goto Spin
end
